#!/usr/bin/env bash
# Builds the three programs and lets each grab its own window, offscreen,
# into docs/: duoscope.png (generator fed back into both inputs),
# duoscope-rc-lowpass.png (the RC low-pass of the loopback at its corner,
# generator 1 typed to 482 Hz through the tests' window inspector),
# frequency-response.png (the window "Frekvenční charakteristika" after a
# run on the loopback's series RLC circuit, voltage across R),
# spectrum.png (the window "Spektrum" during a stepped run of generator 1
# from 100 to 200 Hz on the loopback, with noise),
# xy.png (the window "XY (Lissajousovy obrazce)" on the loopback's RC
# low-pass at its corner, generator 1 at 482 Hz),
# ringdown.png (the window "Tlumené kmity" after 20 edges on the loopback's
# series RLC circuit, voltage across C), calibration.png (the window
# "Kalibrace zvukové karty" with a classroom's calibration file in force),
# ovtone30.png and ovtone4.png, and the three windows again at 200 % as a
# desktop scaled twice shows them (duoscope-200.png, ...). No sound server is
# used, so no mixer level changes; the synthesizers' Vzor.wav goes into a
# temporary folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
"$here/scripts/deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target duoscope ovtone30 ovtone4 window_inspector

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs' settings (window sizes, a card's calibration) start empty,
# whatever the user's.
export XDG_CONFIG_HOME=$work/config
# A 1024 x 768 screen, as a classroom projector has; at 200 % the same
# screen in twice the device pixels.
screen() {
    cat >"$work/screen$1.json" <<JSON
{ "screens": [ { "name": "projector", "x": 0, "y": 0, "width": $((1024 * $1)), "height": $((768 * $1)),
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }
JSON
}
screen 1
screen 2
mkdir -p "$here/docs"
grab() {
    local scale=$1 name=$2 program=$3 dir=$4
    shift 4
    (cd "$work" && QT_SCALE_FACTOR=$scale \
        QT_QPA_PLATFORM="offscreen:configfile=$work/screen$scale.json" \
        PULSE_SERVER=unix:/nonexistent timeout 60 \
        "$build/$dir/$program" "$@" --screenshot "$here/docs/$name.png")
    echo "docs/$name.png"
}
grab 1 duoscope duoscope scope --loopback

# Commands to the window inspector, one at a time: each is taken when the
# inspector has removed the one before.
inspect=$work/inspect
mkdir -p "$inspect"
send() {
    printf '%s' "$1" >"$inspect/command.new"
    mv "$inspect/command.new" "$inspect/command"
    while [ -e "$inspect/command" ]; do sleep 0.05; done
}
(cd "$work" && QT_QPA_PLATFORM="offscreen:configfile=$work/screen1.json" \
    PULSE_SERVER=unix:/nonexistent QT_PLUGIN_PATH="$build/tests/plugins" \
    QT_QPA_GENERIC_PLUGINS="window_inspector:$inspect" timeout 60 \
    "$build/scope/duoscope" --loopback=rc-lowpass,R=1k,C=330n) &
corner=$!
until grep -q '^window ' "$inspect/state" 2>/dev/null; do sleep 0.1; done
send "type Edit14 482"
until grep -q '^text Edit14=482$' "$inspect/state"; do sleep 0.1; done
send "dblclick Edit14"
# The ring plays the new frequency 1.5 to 2 s later; then a burst is taken.
sleep 4
send "grab $here/docs/duoscope-rc-lowpass.png"
grep '^text Edit[14]=' "$inspect/state"
echo "docs/duoscope-rc-lowpass.png"
send "keys Ctrl+L"
until grep -q '^window XyWindow ' "$inspect/state"; do sleep 0.1; done
sleep 3
send "grabwindow XyWindow $here/docs/xy.png"
echo "docs/xy.png"
send close
wait "$corner"

rm -f "$inspect/state"
(cd "$work" && QT_QPA_PLATFORM="offscreen:configfile=$work/screen1.json" \
    PULSE_SERVER=unix:/nonexistent QT_PLUGIN_PATH="$build/tests/plugins" \
    QT_QPA_GENERIC_PLUGINS="window_inspector:$inspect" timeout 180 \
    "$build/scope/duoscope" --loopback=rlc-r) &
response=$!
until grep -q '^window ' "$inspect/state" 2>/dev/null; do sleep 0.1; done
send "keys Ctrl+F"
until grep -q '^window ResponseWindow ' "$inspect/state"; do sleep 0.1; done
send "press StartStop"
until grep -Eq '^progress Progress=([0-9]+)/\1$' "$inspect/state" &&
    ! grep -q '^progress Progress=0/' "$inspect/state"; do sleep 0.5; done
sleep 1
send "grabwindow ResponseWindow $here/docs/frequency-response.png"
send close
wait "$response"
echo "docs/frequency-response.png"

rm -f "$inspect/state"
(cd "$work" && QT_QPA_PLATFORM="offscreen:configfile=$work/screen1.json" \
    PULSE_SERVER=unix:/nonexistent QT_PLUGIN_PATH="$build/tests/plugins" \
    QT_QPA_GENERIC_PLUGINS="window_inspector:$inspect" timeout 60 \
    "$build/scope/duoscope" --loopback=wire,noise=2) &
spectrum=$!
until grep -q '^window ' "$inspect/state" 2>/dev/null; do sleep 0.1; done
send "keys Ctrl+H"
until grep -q '^window SpectrumWindow ' "$inspect/state"; do sleep 0.1; done
send "trigger zobrazit3"
send "press Button203"
# Eleven steps of a second each, heard about 2 s after they are set.
sleep 14
send "grabwindow SpectrumWindow $here/docs/spectrum.png"
send close
wait "$spectrum"
echo "docs/spectrum.png"

rm -f "$inspect/state"
(cd "$work" && QT_QPA_PLATFORM="offscreen:configfile=$work/screen1.json" \
    PULSE_SERVER=unix:/nonexistent QT_PLUGIN_PATH="$build/tests/plugins" \
    QT_QPA_GENERIC_PLUGINS="window_inspector:$inspect" timeout 120 \
    "$build/scope/duoscope" --loopback=rlc-c) &
ringdown=$!
until grep -q '^window ' "$inspect/state" 2>/dev/null; do sleep 0.1; done
send "keys Ctrl+Shift+T"
until grep -q '^window RingdownWindow ' "$inspect/state"; do sleep 0.1; done
send "press StartStop"
until grep -q '^label Progress=hotovo' "$inspect/state"; do sleep 0.5; done
sleep 1
send "grabwindow RingdownWindow $here/docs/ringdown.png"
send close
wait "$ringdown"
echo "docs/ringdown.png"

rm -f "$inspect/state"
cat >"$work/kalibrace.txt" <<'FILE'
duoscope-calibration = 1
date = 2027-01-03
output = 5.179005e-05
left = 5.179e-05
right = 5.179002e-05
FILE
(cd "$work" && QT_QPA_PLATFORM="offscreen:configfile=$work/screen1.json" \
    PULSE_SERVER=unix:/nonexistent QT_PLUGIN_PATH="$build/tests/plugins" \
    QT_QPA_GENERIC_PLUGINS="window_inspector:$inspect" timeout 60 \
    "$build/scope/duoscope" --loopback --calibration kalibrace.txt) &
calibration=$!
until grep -q '^window ' "$inspect/state" 2>/dev/null; do sleep 0.1; done
send "trigger CalibrationAction"
sleep 1
send "grabwindow CalibrationWindow $here/docs/calibration.png"
send close
wait "$calibration"
echo "docs/calibration.png"
grab 1 ovtone30 ovtone30 synth30
grab 1 ovtone4 ovtone4 synth4

grab 2 duoscope-200 duoscope scope --loopback
grab 2 ovtone30-200 ovtone30 synth30
grab 2 ovtone4-200 ovtone4 synth4
