#!/usr/bin/python3
# What a screen reader does to a program, without speaking: it registers for the object, window and
# focus events on the accessibility bus (so the program's bridge sends them), and for each event
# asks the object it is about for its role, name and number of children. Runs until killed; prints
# "listening" once registered, and on exit the number of events it heard.
import signal
import sys

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
address = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
bus = dbus.bus.BusConnection(address)
registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
for event in ("object:", "window:", "focus:"):
    registry.RegisterEvent(event, dbus.Array([], signature="s"), "", dbus_interface="org.a11y.atspi.Registry")

heard = 0


def ask(*args, **where):
    global heard
    heard += 1
    sender, path = where.get("sender"), where.get("path")
    if not sender or not path or path == "/org/a11y/atspi/null":
        return
    try:
        source = bus.get_object(sender, path, introspect=False)
        source.GetRole(dbus_interface="org.a11y.atspi.Accessible", timeout=5)
        source.Get("org.a11y.atspi.Accessible", "Name", dbus_interface="org.freedesktop.DBus.Properties", timeout=5)
        source.Get("org.a11y.atspi.Accessible", "ChildCount", dbus_interface="org.freedesktop.DBus.Properties", timeout=5)
    except dbus.DBusException:
        pass


for interface in ("Object", "Window", "Focus"):
    bus.add_signal_receiver(ask, dbus_interface="org.a11y.atspi.Event." + interface, sender_keyword="sender",
                            path_keyword="path")

loop = GLib.MainLoop()
GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, loop.quit)
print("listening", flush=True)
loop.run()
print("events heard: %d" % heard, file=sys.stderr, flush=True)
