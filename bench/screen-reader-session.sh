#!/usr/bin/env bash
# Runs a command in a desktop session with a screen reader's setup switched on: a virtual X display,
# a session bus, the accessibility bus (started by the bus on demand) with "screen reader enabled"
# set, so that the toolkit's bridge connects and accessibility is really active in the program, as
# it is for a user with a screen reader; and a stand-in for the reader (screen-reader-listener.py)
# that registers for the events and asks about the object of each. Everything started here ends
# with the command.
#   bench/screen-reader-session.sh build/bench/vendro_bench_accessibility
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [arguments...]" >&2; exit 2; }
for tool in Xvfb dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 2; }

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

bus_info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus_info")
pids+=("$(sed -n 2p <<<"$bus_info")")
export DBUS_SESSION_BUS_ADDRESS DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1
unset WAYLAND_DISPLAY

# Asking the accessibility bus starts it; the flag is what the toolkit's bridge waits for.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null

listener_out=$(mktemp)
/usr/bin/python3 "$(dirname "$0")/screen-reader-listener.py" >"$listener_out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q listening "$listener_out" && break; sleep 0.1; done
grep -q listening "$listener_out" || { echo "the screen reader stand-in did not start" >&2; exit 2; }
trap 'cleanup; sleep 0.5; grep -v listening "$listener_out" >&2 || true; rm -f "$listener_out"' EXIT

"$@"
