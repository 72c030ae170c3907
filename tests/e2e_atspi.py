#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a screen reader learns of the running calculator over AT-SPI: the window is a frame
# named "Zel Calculator"; each list names its current item, says what it is for, and is
# "labelled by" a text that says it; an opened list shows its items, a closed one none; only
# one object has the focus; the black frame is a separator, not a window; Paste says what it
# does; the Current field holds the expected text.
#   e2e_atspi.py EXPECTED_CURRENT
import subprocess
import sys

import pyatspi

import atspi_common
from atspi_common import descendants, has, wait_until

LISTS = {"Volts unit": "V", "Current unit": "mA", "Resistance unit": "x10E3(K)",
         "Power unit": "mW", "Standard 1% Resistors": "1.00"}
PASTE = ("< Paste <<", "Paste the selected standard value into Resistance")


def find_frame():
    return atspi_common.find_frame("zelcalc", "Zel Calculator")


def items(node):
    return [n for n in descendants(node) if n.getRoleName() == "list item"]


def open_and_close(combo, faults):
    """Opens the list from the keyboard (Alt+Down), looks at its items, closes it (Escape)."""
    combo.queryComponent().grabFocus()
    if not wait_until(lambda: has(combo, pyatspi.STATE_FOCUSED)):
        faults.append(f"list '{combo.description}' does not take the focus")
        return
    subprocess.run(["xdotool", "key", "alt+Down"], check=True)
    if not wait_until(lambda: has(combo, pyatspi.STATE_EXPANDED) and items(combo)):
        faults.append(f"list '{combo.description}' shows no items when opened")
        return
    shown = [n.name for n in items(combo) if has(n, pyatspi.STATE_SHOWING)]
    focused = [n.name for n in items(combo) if has(n, pyatspi.STATE_FOCUSED)]
    if focused != [combo.name] or combo.name not in shown:
        faults.append(f"opened list '{combo.description}' shows {shown}, focused {focused}")
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    if not wait_until(lambda: not has(combo, pyatspi.STATE_EXPANDED)):
        faults.append(f"list '{combo.description}' stays open")


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def main():
    expected_current = sys.argv[1]
    wait_until(lambda: find_frame() is not None)
    frame = find_frame()
    if frame is None:
        print("FAIL: no AT-SPI window named 'Zel Calculator'")
        return 1
    faults = []
    if frame.getRoleName() != "frame":
        faults.append(f"the window is a '{frame.getRoleName()}', not a frame")

    # Every list opened once, as a user who looks through them does; then back to where the
    # keyboard was.
    start = next((n for n in descendants(frame) if has(n, pyatspi.STATE_FOCUSED)), None)
    for node in list(descendants(frame)):
        if node.getRoleName() == "combo box":
            open_and_close(node, faults)
    if start is not None:
        start.queryComponent().grabFocus()
        wait_until(lambda: has(start, pyatspi.STATE_FOCUSED))

    seen_lists, current, focused, roles = {}, None, [], {}
    for node in descendants(frame):
        role = node.getRoleName()
        roles.setdefault(role, []).append(node)
        if has(node, pyatspi.STATE_FOCUSED):
            focused.append(f"{role} {node.name!r}")
        if role == "combo box":
            seen_lists[node.description] = node.name
            if labelled_by(node) != [node.description]:
                faults.append(f"list '{node.description}' is labelled by {labelled_by(node)}")
            if items(node):
                faults.append(f"closed list '{node.description}' has items in the tree")
        elif role == "text" and node.name == "Current":
            text = node.queryText()
            current = text.getText(0, text.characterCount)
        elif role == "push button" and node.name == PASTE[0] and node.description != PASTE[1]:
            faults.append(f"Paste is described as {node.description!r}")
    for purpose, item in LISTS.items():
        if seen_lists.get(purpose) != item:
            faults.append(f"list '{purpose}': name {seen_lists.get(purpose)!r}, not {item!r}")
    if current != expected_current:
        faults.append(f"Current holds {current!r}, not {expected_current!r}")
    if len(focused) != 1:
        faults.append(f"{len(focused)} objects have the focus: {focused}")
    for window_role in ("frame", "window"):
        if roles.get(window_role):
            faults.append(f"{len(roles[window_role])} '{window_role}' inside the window")
    if len(roles.get("separator", [])) != 1:
        faults.append(f"{len(roles.get('separator', []))} separators, not the one black frame")
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


sys.exit(main())
