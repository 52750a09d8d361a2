"""What the program said and heard on its Wayland connection, read from the
WAYLAND_DEBUG output it writes as it runs: which surface is which window,
the size it gave each, what it asked of the compositor, and where the
compositor's pointer is on its windows. A native Wayland client is never
told where its windows are on the screen; the pointer's surface-local
position, at a point of the screen that the test chose, is the only way to
find them."""
import re

CALL = re.compile(r"^\[\s*[\d.]+\]\s+(->\s+)?([a-z_0-9]+)@(\d+)\.([a-z_]+)\((.*)\)$")
NEW_ID = re.compile(r"new id (?:[a-z_0-9]+|\[unknown\])@(\d+)")
OBJECT = re.compile(r"[a-z_0-9]+@(\d+)")
NUMBER = re.compile(r"-?\d+(?:\.\d+)?")


class Connection:
    """The program's side of the connection as its log shows it so far; read()
    takes in whatever whole lines were written since the last call."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.xdg_surface_of_toplevel = {}
        self.surface_of_xdg_surface = {}
        self.geometry = {}        # xdg_surface -> (width, height)
        self.title = {}           # toplevel -> title
        self.made = []            # the toplevels alive, oldest first
        self.requests = []        # (title, request) asked of the compositor
        self.pointer_events = 0
        # (title, x, y, toplevel) where the pointer is, or None
        self.pointer = None

    def read(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        whole = data[:data.rfind(b"\n") + 1]
        self.offset += len(whole)
        for line in whole.decode("utf-8", "replace").splitlines():
            found = CALL.match(line.strip())
            if found:
                self._take(bool(found.group(1)), found.group(2), int(found.group(3)),
                           found.group(4), found.group(5))
        return self

    def _toplevel_of_surface(self, surface):
        for toplevel, xdg in self.xdg_surface_of_toplevel.items():
            if self.surface_of_xdg_surface.get(xdg) == surface:
                return toplevel
        return None

    def _take(self, sent, interface, object_id, message, args):
        new = NEW_ID.search(args)
        if sent and interface == "xdg_wm_base" and message == "get_xdg_surface":
            self.surface_of_xdg_surface[int(new.group(1))] = int(OBJECT.findall(args)[-1])
        elif sent and interface == "xdg_surface" and message == "get_toplevel":
            self.xdg_surface_of_toplevel[int(new.group(1))] = object_id
            self.made.append(int(new.group(1)))
        elif sent and interface == "xdg_surface" and message == "set_window_geometry":
            self.geometry[object_id] = tuple(int(n) for n in NUMBER.findall(args)[2:4])
        elif sent and interface == "xdg_toplevel" and message == "set_title":
            self.title[object_id] = args.strip()[1:-1]
        elif sent and interface == "xdg_toplevel" and message.startswith(("set_", "unset_")) \
                and message != "set_title":
            self.requests.append((self.title.get(object_id), message))
        elif sent and message == "destroy":
            # Ids are used again once destroyed.
            if interface == "xdg_toplevel":
                self.xdg_surface_of_toplevel.pop(object_id, None)
                self.title.pop(object_id, None)
                if object_id in self.made:
                    self.made.remove(object_id)
            elif interface == "xdg_surface":
                self.surface_of_xdg_surface.pop(object_id, None)
                self.geometry.pop(object_id, None)
        elif not sent and interface == "wl_pointer":
            self.pointer_events += 1
            if message == "enter":
                numbers = NUMBER.findall(args.split(",", 2)[2])
                toplevel = self._toplevel_of_surface(int(OBJECT.findall(args)[0]))
                self.pointer = (self.title.get(toplevel), float(numbers[0]), float(numbers[1]),
                                toplevel)
            elif message == "motion" and self.pointer is not None:
                numbers = NUMBER.findall(args)
                self.pointer = (self.pointer[0], float(numbers[1]), float(numbers[2]),
                                self.pointer[3])
            elif message == "leave":
                self.pointer = None

    def newest(self, title):
        """The toplevel of that title that the program made last."""
        found = [t for t in self.made if self.title.get(t) == title]
        return found[-1] if found else None

    def size_of(self, title):
        """The size of the newest window of that title, its surface, frame
        and all, as the program last gave it."""
        return self.geometry.get(self.xdg_surface_of_toplevel.get(self.newest(title)))

    def asked(self, title, request, since=0):
        """Whether the program asked that of the window, after its first
        `since` requests of any window."""
        return (title, request) in self.requests[since:]
