"""Two small X clients for the end-to-end tests on a desktop with a panel,
with python3-xlib:

    python3 x11clients.py dock HEIGHT
        a panel: a dock window along the bottom edge of the screen that
        reserves its strip with _NET_WM_STRUT_PARTIAL, as desktop panels do;
    python3 x11clients.py worker LOG
        another program that the player works in: an ordinary window that
        tells the window manager of each key press and click in it through
        _NET_WM_USER_TIME, as toolkits do, and writes the keysym of each key
        it receives into LOG, in hexadecimal (Escape: 0xff1b). A click in it
        starts a drag that never ends: the pointer stays grabbed, and no other
        window learns of it;
    python3 x11clients.py fullscreen
        a program in the window system's full-screen state, as a video player
        or a presentation puts itself: _NET_WM_STATE_FULLSCREEN asked for
        before it is mapped.

Each runs until it is killed.
"""

import os
import sys

from Xlib import X, Xatom, Xutil, display

DOCK_COLOUR = 0x3060C0
WORKER_CLASS, WORKER_TITLE = "TrigozaWorker", "Worker"


def atom(d, name):
    return d.intern_atom(name)


def set_title(d, window, title, wm_class):
    window.set_wm_name(title)
    window.change_property(atom(d, "_NET_WM_NAME"), atom(d, "UTF8_STRING"), 8, title.encode())
    window.set_wm_class(wm_class.lower(), wm_class)
    # The process, by which the tests tell the window from the frame that
    # mutter 48 draws around it in a client of its own, under the same title.
    window.change_property(atom(d, "_NET_WM_PID"), Xatom.CARDINAL, 32, [os.getpid()])


def dock(height):
    d = display.Display()
    screen = d.screen()
    width, full = screen.width_in_pixels, screen.height_in_pixels
    window = screen.root.create_window(0, full - height, width, height, 0, screen.root_depth,
                                       X.InputOutput, X.CopyFromParent,
                                       background_pixel=DOCK_COLOUR, event_mask=X.ExposureMask)
    set_title(d, window, "Panel", "TrigozaPanel")
    window.change_property(atom(d, "_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                           [atom(d, "_NET_WM_WINDOW_TYPE_DOCK")])
    # left, right, top, bottom, then the start and end of each strip along its edge
    window.change_property(atom(d, "_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                           [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
    window.change_property(atom(d, "_NET_WM_STRUT"), Xatom.CARDINAL, 32, [0, 0, 0, height])
    window.set_wm_normal_hints(flags=Xutil.PPosition | Xutil.PSize | Xutil.PMinSize | Xutil.PMaxSize,
                               x=0, y=full - height, width=width, height=height,
                               min_width=width, min_height=height, max_width=width, max_height=height)
    window.map()
    d.flush()
    while True:
        d.next_event()


def worker(log_path):
    d = display.Display()
    screen = d.screen()
    window = screen.root.create_window(500, 300, 640, 400, 0, screen.root_depth,
                                       X.InputOutput, X.CopyFromParent,
                                       background_pixel=screen.white_pixel,
                                       event_mask=X.KeyPressMask | X.ButtonPressMask | X.ExposureMask)
    set_title(d, window, WORKER_TITLE, WORKER_CLASS)
    window.set_wm_hints(flags=1, input=1)  # InputHint: takes the focus when given
    user_time = atom(d, "_NET_WM_USER_TIME")
    window.map()
    d.flush()
    with open(log_path, "a", buffering=1) as log:
        while True:
            event = d.next_event()
            if event.type in (X.KeyPress, X.ButtonPress):
                window.change_property(user_time, Xatom.CARDINAL, 32, [event.time])
                d.flush()
            if event.type == X.ButtonPress:
                window.grab_pointer(False, X.ButtonPressMask | X.ButtonReleaseMask | X.PointerMotionMask,
                                    X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE, event.time)
                d.flush()
            if event.type == X.KeyPress:
                log.write("%#x\n" % d.keycode_to_keysym(event.detail, 0))


def fullscreen():
    d = display.Display()
    screen = d.screen()
    window = screen.root.create_window(100, 100, 640, 400, 0, screen.root_depth,
                                       X.InputOutput, X.CopyFromParent,
                                       background_pixel=screen.black_pixel, event_mask=X.ExposureMask)
    set_title(d, window, "Presentation", "TrigozaPresentation")
    window.set_wm_hints(flags=1, input=1)
    window.change_property(atom(d, "_NET_WM_STATE"), Xatom.ATOM, 32, [atom(d, "_NET_WM_STATE_FULLSCREEN")])
    window.map()
    d.flush()
    while True:
        d.next_event()


if __name__ == "__main__":
    if sys.argv[1] == "dock":
        dock(int(sys.argv[2]))
    elif sys.argv[1] == "fullscreen":
        fullscreen()
    else:
        worker(sys.argv[2])
