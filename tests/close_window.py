#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Asks an X window to close, as a title bar's close button does: the WM_DELETE_WINDOW message
# of the ICCCM, sent straight to the window, so no window manager or key binding is needed.
#   close_window.py WINDOW_ID
import sys

from Xlib import X, display, protocol


def main():
    window_id = int(sys.argv[1], 0)
    dpy = display.Display()
    window = dpy.create_resource_object("window", window_id)
    protocols = dpy.intern_atom("WM_PROTOCOLS")
    delete = dpy.intern_atom("WM_DELETE_WINDOW")
    if delete not in (window.get_wm_protocols() or []):
        sys.exit(f"window {window_id:#x} does not take WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    # A round trip, not a flush: the server may drop what a client sent just before hanging up.
    dpy.sync()
    dpy.close()


if __name__ == "__main__":
    main()
