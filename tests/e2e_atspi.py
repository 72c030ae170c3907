#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a screen reader learns of the running calculator over AT-SPI: the window is a frame
# named "Zel Calculator"; each list names its current item and says what it is for; the
# Current field holds the expected text.
#   e2e_atspi.py EXPECTED_CURRENT
import sys
import time

import pyatspi

LISTS = {"Volts unit": "V", "Current unit": "mA", "Resistance unit": "x10E3(K)",
         "Power unit": "mW", "Standard 1% Resistors": "1.00"}


def find_frame():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "zelcalc":
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is not None and window.name == "Zel Calculator":
                return window
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def main():
    expected_current = sys.argv[1]
    deadline = time.monotonic() + 30
    frame = find_frame()
    while frame is None and time.monotonic() < deadline:
        time.sleep(0.2)
        frame = find_frame()
    if frame is None:
        print("FAIL: no AT-SPI window named 'Zel Calculator'")
        return 1
    faults = []
    if frame.getRoleName() != "frame":
        faults.append(f"the window is a '{frame.getRoleName()}', not a frame")
    seen_lists, current = {}, None
    for node in descendants(frame):
        role = node.getRoleName()
        if role == "combo box":
            seen_lists[node.description] = node.name
        elif role == "text" and node.name == "Current":
            text = node.queryText()
            current = text.getText(0, text.characterCount)
    for purpose, item in LISTS.items():
        if seen_lists.get(purpose) != item:
            faults.append(f"list '{purpose}': name {seen_lists.get(purpose)!r}, not {item!r}")
    if current != expected_current:
        faults.append(f"Current holds {current!r}, not {expected_current!r}")
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


sys.exit(main())
