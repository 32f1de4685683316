#!/usr/bin/env bash
# What Orca speaks while a user walks duoscope by the keyboard: Orca (Debian
# package orca) with its debug log, in a private X server, D-Bus session and
# accessibility bus; prints each spoken line. Not part of ./test (Orca and
# its speech are a desktop's, slow and timed by hand); tests/a11y checks the
# same through AT-SPI in the suite.
#   scripts/orca-check.sh [DUOSCOPE]     (default build/scope/duoscope)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/scope/duoscope}
command -v orca >/dev/null || { echo "orca is not installed (apt-get install orca)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/soundlab-orca.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for n in $(seq 140 190); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
# The keys: the screen and its menu, a circuit's values typed wrong, the
# response window's settings, a short run and the plot's cursor.
keys="ISO_Left_Tab+Shift_L F10+Shift_L Down Down Escape F10+Shift_L Up Right Up Return sleep2
BackSpace BackSpace BackSpace 0 period 5 x Tab Tab Tab space Escape
f+Control_L sleep2 d+Alt_L BackSpace BackSpace BackSpace BackSpace BackSpace 2 0 0
Tab Tab Tab Tab Tab Tab space sleep15 Tab Home Right End sleep2"
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    orca --debug-file="$3/orca.debug" -d speech >/dev/null 2>&1 &
    sleep 5
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" --loopback=rc-lowpass >/dev/null 2>&1 &
    sleep 4
    /usr/bin/python3 - $2 <<"PY"
import sys, time
from Xlib import X, XK, display
from Xlib.ext import xtest
d = display.Display()
for step in sys.argv[1:]:
    if step.startswith("sleep"):
        time.sleep(float(step[5:]))
        continue
    name, *mods = step.split("+")
    codes = [d.keysym_to_keycode(XK.string_to_keysym(m)) for m in mods]
    code = d.keysym_to_keycode(XK.string_to_keysym(name))
    for c in codes: xtest.fake_input(d, X.KeyPress, c)
    xtest.fake_input(d, X.KeyPress, code); xtest.fake_input(d, X.KeyRelease, code)
    for c in reversed(codes): xtest.fake_input(d, X.KeyRelease, c)
    d.sync(); time.sleep(0.7)
PY
' bash "$program" "$keys" "$work" 2>/dev/null
grep -a "SPEECH OUTPUT" "$work/orca.debug" | sed "s/^.*SPEECH OUTPUT: '//; s/'[{ ].*$//; s/'$//"
