"""What a pager, a panel or a script asks of the window manager about one of
the program's windows, each returning only once the window manager has
acted on it (or, for a request it may refuse, once it has had time to).

The window manager answers asynchronously: `xdotool windowminimize` and
`windowmove` return at once, and the program often undoes the action before
a poll could see it. The X server's own event queue misses nothing, so each
action here selects the events that tell the window manager's answer before
it asks, and waits for one of them."""
import ctypes
import time

from desktop_support import fail, sh

STRUCTURE_NOTIFY, PROPERTY_CHANGE = 1 << 17, 1 << 22
UNMAP_NOTIFY, CONFIGURE_NOTIFY, PROPERTY_NOTIFY, CLIENT_MESSAGE = 18, 22, 28, 33


class _Any(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong)]


class _Configure(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int)]


class _Property(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("atom", ctypes.c_ulong), ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


class _Event(ctypes.Union):
    _fields_ = [("any", _Any), ("configure", _Configure), ("property", _Property),
                ("pad", ctypes.c_long * 24)]


def _x11():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


class Connection:
    """A client of its own on the display, closed at the end of a `with`."""

    def __init__(self):
        self.x11 = _x11()
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail("cannot open the display")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.x11.XCloseDisplay(self.display)

    def atom(self, name):
        return self.x11.XInternAtom(self.display, name.encode(), 0)

    def frame_of(self, window):
        """The window manager's frame around the window: its ancestor just
        below the root (the window itself where nothing reparents it)."""
        window = int(window)
        while True:
            root, parent = ctypes.c_ulong(), ctypes.c_ulong()
            children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
            if not self.x11.XQueryTree(self.display, window, ctypes.byref(root),
                                       ctypes.byref(parent), ctypes.byref(children),
                                       ctypes.byref(count)):
                return window
            if children:
                self.x11.XFree(children)
            if parent.value in (0, root.value):
                return window
            window = parent.value

    def watch(self, window, mask):
        """From now on the server queues these events of the window for us."""
        self.x11.XSelectInput(self.display, int(window), mask)
        self.x11.XSync(self.display, 0)

    def send_to_window_manager(self, window, message_type, data):
        """A client message about the window to the window manager, as any
        client (a pager, a panel) may send it."""
        event = _ClientMessage(type=CLIENT_MESSAGE, send_event=1, display=self.display,
                               window=int(window), message_type=self.atom(message_type),
                               format=32)
        for i, value in enumerate(data):
            event.data[i] = value
        substructure = (1 << 19) | (1 << 20)
        self.x11.XSendEvent(self.display, self.root, 0, substructure, ctypes.byref(event))
        self.x11.XSync(self.display, 0)

    def next_event(self, matches, timeout):
        """The first queued event for which matches(event) is true, or None
        once `timeout` seconds have passed without one."""
        deadline = time.monotonic() + timeout
        event = _Event()
        while True:
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, ctypes.byref(event))
                if matches(event):
                    return event
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.01)


class Answer:
    """The window manager's answer to what is done inside a `with` block:
    a change of one of the window's `properties` or of the root's
    `root_properties`, a move or resize of the window's frame (`frame`), its
    unmapping (`unmap`). Selected before the block, so none is missed.

        with Answer(window, properties=["_NET_WM_STATE"]) as answer:
            sh("wmctrl", ...)
        answer.wait("the window maximised")
    """

    def __init__(self, window, properties=(), root_properties=(), frame=False, unmap=False):
        self.window, self.frame_moves, self.unmap = int(window), frame, unmap
        self.properties, self.root_properties = properties, root_properties

    def __enter__(self):
        self.x = Connection()
        x = self.x
        self.atoms = {x.atom(p) for p in self.properties}
        self.root_atoms = {x.atom(p) for p in self.root_properties}
        self.frame = x.frame_of(self.window)
        window_mask = (PROPERTY_CHANGE if self.atoms else 0) | (STRUCTURE_NOTIFY if self.unmap
                                                                  else 0)
        if self.frame_moves and self.frame == self.window:
            window_mask |= STRUCTURE_NOTIFY
        elif self.frame_moves:
            x.watch(self.frame, STRUCTURE_NOTIFY)
        if window_mask:
            x.watch(self.window, window_mask)
        if self.root_atoms:
            x.watch(x.root, PROPERTY_CHANGE)
        return self

    def __exit__(self, *_):
        pass  # the connection stays open for wait()

    def _is_answer(self, e):
        kind, window = e.any.type, e.any.window
        if kind == PROPERTY_NOTIFY:
            return ((window == self.window and e.property.atom in self.atoms) or
                    (window == self.x.root and e.property.atom in self.root_atoms))
        if kind == CONFIGURE_NOTIFY:
            return self.frame_moves and e.configure.window == self.frame
        return kind == UNMAP_NOTIFY and self.unmap and window == self.window

    def wait(self, what, timeout=5):
        """Fails unless the window manager answered within `timeout` s."""
        if not self.wait_or_refused(timeout):
            fail("the window manager did not answer within %d s: %s" % (timeout, what))

    def wait_or_refused(self, refusal_time=2):
        """True once the window manager has answered; False when nothing
        changed within `refusal_time` s: a request that the window manager
        refuses leaves nothing to wait for."""
        try:
            return self.x.next_event(self._is_answer, refusal_time) is not None
        finally:
            self.x.__exit__()


def send_to_window_manager(window, message_type, data):
    with Connection() as x:
        x.send_to_window_manager(window, message_type, data)


def delete_window(window):
    """What a close box, a task bar's "Close" or `wmctrl -c` sends the
    program: WM_DELETE_WINDOW (ICCCM), straight to the window."""
    with Connection() as x:
        event = _ClientMessage(type=CLIENT_MESSAGE, send_event=1, display=x.display,
                               window=int(window), message_type=x.atom("WM_PROTOCOLS"),
                               format=32)
        event.data[0] = x.atom("WM_DELETE_WINDOW")
        event.data[1] = 0  # CurrentTime
        x.x11.XSendEvent(x.display, int(window), 0, 0, ctypes.byref(event))
        x.x11.XSync(x.display, 0)


def minimise(window):
    """Asks the window manager to minimise the window. True once it has
    (its WM_STATE changed, to iconic, or the window was unmapped); False
    where it refused (IceWM minimises neither a dialog nor a window whose
    Motif hints take minimising away)."""
    with Answer(window, properties=["WM_STATE"], unmap=True) as answer:
        sh("xdotool", "windowminimize", window)
    refused = not answer.wait_or_refused()
    if refused:
        print("ok: (minimising %s refused by the window manager)" % window, flush=True)
    return not refused


def move_by_client(window, x, y):
    """Moves the window as another client would (`xdotool windowmove`) and
    returns once the window manager has moved its frame."""
    with Answer(window, frame=True) as answer:
        sh("xdotool", "windowmove", window, str(x), str(y))
    answer.wait("move %s" % window)


def ask_state(window, change, states):
    """Asks the window manager, as a pager does, to `change` ("add",
    "remove") one or two _NET_WM_STATE_* `states` of the window. True once
    it has answered (the window's _NET_WM_STATE or its frame changed),
    False where it changed nothing within a few seconds (refused)."""
    with Answer(window, properties=["_NET_WM_STATE"], frame=True) as answer:
        atoms = [answer.x.atom("_NET_WM_STATE_" + s.upper()) for s in states] + [0]
        answer.x.send_to_window_manager(window, "_NET_WM_STATE",
                                        [{"remove": 0, "add": 1}[change], atoms[0], atoms[1], 2])
    return answer.wait_or_refused()


def destroy_window(window):
    """What any other client may do to any window: XDestroyWindow."""
    with Connection() as x:
        x.x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.x11.XDestroyWindow(x.display, int(window))
        x.x11.XSync(x.display, 0)
