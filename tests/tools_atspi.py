#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a screen reader learns of the running zelcalc-tools over AT-SPI, on Standard value after
# "4k7": the window is a frame named "Zel Resistor Tools" with the five pages as tabs in order;
# the Value field holds the text and is labelled "Value"; the results table's cells read the
# answer; the drawing says its bands in words.
#   tools_atspi.py
import sys

import atspi_common
from atspi_common import descendants, wait_until

PAGES = ["Standard value", "Read marking", "Network", "Divider", "LED", "Regulator",
         "Amplifier"]


def find_frame():
    return atspi_common.find_frame("zelcalc-tools", "Zel Resistor Tools")


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    wait_until(lambda: find_frame() is not None)
    frame = find_frame()
    if frame is None:
        print("FAIL: no AT-SPI window named 'Zel Resistor Tools'")
        return 1
    faults = []
    nodes = list(descendants(frame))
    tabs = [n.name for n in nodes if n.getRoleName() == "page tab"]
    if tabs != PAGES:
        faults.append(f"the page tabs are {tabs}")
    values = [n for n in nodes if n.getRoleName() == "text" and n.name == "Value"]
    if not values or text_of(values[0]) != "4k7":
        faults.append("no text 'Value' holding 4k7")
    tables = [n for n in nodes if n.getRoleName() == "table" and n.name == "Standard values"]
    if not tables:
        faults.append("no table 'Standard values'")
    else:
        table = tables[0].queryTable()
        first = [table.getAccessibleAt(0, c).name for c in range(table.nColumns)]
        if first != ["Nearest", "4750", "4.75k", "+1.06%"]:
            faults.append(f"the first row reads {first}")
    drawings = [n for n in nodes if n.name == "Resistor"]
    if not drawings or drawings[0].description != "yellow violet green brown brown":
        faults.append(f"the drawing says {[d.description for d in drawings]}")
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
