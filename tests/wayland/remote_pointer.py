"""A real pointer in GNOME's Wayland session, made through mutter's own
remote-desktop interface (org.gnome.Mutter.RemoteDesktop), the one GNOME's
screen sharing uses. xdotool's pointer only reaches XWayland's own windows,
never the title bars mutter draws around them; this one is the compositor's
own pointer, as a hand on a mouse moves it."""
from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
BUTTON_LEFT = 0x110  # evdev BTN_LEFT
FAR = 100000.0  # further than any screen: the pointer stops at its corner


class RemotePointer:
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = self.bus.call_sync(SERVICE, "/org/gnome/Mutter/RemoteDesktop", SERVICE,
                                   "CreateSession", None, GLib.VariantType("(o)"),
                                   Gio.DBusCallFlags.NONE, 5000, None)
        self.session = reply.unpack()[0]
        self._call("Start")
        # Nothing tells where the pointer is: start from the top-left corner.
        self._call("NotifyPointerMotionRelative", GLib.Variant("(dd)", (-FAR, -FAR)))
        self.x, self.y = 0, 0

    def _call(self, method, args=None):
        # The session belongs to this connection; it ends when the test does.
        self.bus.call_sync(SERVICE, self.session, SERVICE + ".Session", method, args, None,
                           Gio.DBusCallFlags.NONE, 5000, None)

    def move_to(self, x, y):
        self._call("NotifyPointerMotionRelative", GLib.Variant("(dd)", (x - self.x, y - self.y)))
        self.x, self.y = x, y

    def button(self, pressed):
        self._call("NotifyPointerButton", GLib.Variant("(ib)", (BUTTON_LEFT, pressed)))

    def close(self):
        self._call("Stop")
