#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a screen reader learns of the running zelcalc-tools over AT-SPI, on Standard value after
# "4k7": the window is a frame named "Zel Resistor Tools" with the five pages as tabs in order;
# the Value field holds the text and is labelled "Value"; the results table's cells read the
# answer under its column headings; the drawing says its bands in words. After "4k7x"
# (refused): the Value field's description is the refusal, as the words under it say.
#   tools_atspi.py [refused]
import sys

import atspi_common
from atspi_common import descendants, wait_until

PAGES = ["Standard value", "Read marking", "Network", "Divider", "LED", "Parts list", "Labels"]


def find_frame():
    return atspi_common.find_frame("zelcalc-tools", "Zel Resistor Tools")


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def value_field(frame):
    for n in descendants(frame):
        if n.getRoleName() == "text" and n.name == "Value":
            return n
    return None


def refused():
    frame = find_frame()
    if frame is None:
        print("FAIL: no AT-SPI window named 'Zel Resistor Tools'")
        return 1
    value = value_field(frame)
    if value is None:
        print("FAIL: no text 'Value'")
        return 1
    # The description a reader says with the field, once the refusal is there.
    wait_until(lambda: value.description.startswith('"4k7x" is not'))
    faults = []
    if not value.description.startswith('"4k7x" is not'):
        faults.append(f"the Value field's description is {value.description!r}")
    shown = [n.name for n in descendants(frame)
             if n.getRoleName() == "label" and n.name.startswith('"4k7x"')]
    if shown != [value.description]:
        faults.append(f"the words under the field are {shown}, its description {value.description!r}")
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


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
        if first != ["Nearest", "4.75 k\u2126", "+1.06%"]:
            faults.append(f"the first row reads {first}")
        headings = [table.getColumnHeader(c).name if table.getColumnHeader(c) else None
                    for c in range(table.nColumns)]
        if not all(headings):
            faults.append(f"the column headings are {headings}")
    drawings = [n for n in nodes if n.name == "Resistor"]
    if not drawings or drawings[0].description != "yellow violet green brown brown":
        faults.append(f"the drawing says {[d.description for d in drawings]}")
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(refused() if sys.argv[1:] == ["refused"] else main())
