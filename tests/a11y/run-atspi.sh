#!/usr/bin/env bash
# duoscope as AT-SPI gives it to a screen reader: a private X server with
# a window manager, a D-Bus session with the accessibility bus, the program
# on the loopback, and atspi_check.py reading it. No sound server needed.
#   run-atspi.sh DUOSCOPE
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/soundlab-atspi.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# A display nobody uses.
for n in $(seq 140 190); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
# In the sanitizer build: libxkbcommon-x11, which the X11 platform loads,
# hands strndup names that end at their length, not at a NUL.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" --loopback=rc-lowpass >"$3/duoscope.log" 2>&1 &
    /usr/bin/python3 "$2/atspi_check.py"
    status=$?
    kill %2 2>/dev/null
    [ $status -eq 0 ] || { echo "--- duoscope said:"; tail -n 40 "$3/duoscope.log"; }
    exit $status
' bash "$program" "$here" "$work"
status=$?
# The trap stops the X server and its window manager.
exit $status
