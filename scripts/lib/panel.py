#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A desktop panel for screenshots under Xvfb: a dock window along the screen's bottom edge that
# reserves its height (a strut), as a desktop's panel does; the window manager keeps windows
# out of it. Runs until killed.
#   panel.py HEIGHT
import sys
import time

from Xlib import X, Xutil, display

height = int(sys.argv[1])
d = display.Display()
screen = d.screen()
width, total = screen.width_in_pixels, screen.height_in_pixels
w = screen.root.create_window(0, total - height, width, height, 0, screen.root_depth,
                              X.InputOutput, X.CopyFromParent,
                              background_pixel=screen.default_colormap.alloc_named_color(
                                  "gray35").pixel)
# Where it asks to be: at the bottom, not where the window manager would place a new window.
w.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=0, y=total - height,
                      width=width, height=height)
atom = d.intern_atom
w.change_property(atom("_NET_WM_WINDOW_TYPE"), atom("ATOM"), 32, [atom("_NET_WM_WINDOW_TYPE_DOCK")])
w.change_property(atom("_NET_WM_STRUT"), atom("CARDINAL"), 32, [0, 0, 0, height])
w.change_property(atom("_NET_WM_STRUT_PARTIAL"), atom("CARDINAL"), 32,
                  [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
w.set_wm_name("panel")
w.map()
d.flush()
while True:
    time.sleep(3600)
