#!/usr/bin/env bash
# Builds the three programs and lets each grab its own window, offscreen,
# into docs/: duoscope.png (generator fed back into both inputs),
# duoscope-rc-lowpass.png (the RC low-pass of the loopback at its corner,
# generator 1 typed to 482 Hz through the tests' window inspector),
# ovtone30.png and ovtone4.png. No sound server is used, so no mixer level
# changes; the synthesizers' Vzor.wav goes into a temporary folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
"$here/scripts/deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target duoscope ovtone30 ovtone4 window_inspector

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A 1024 x 768 screen, as a classroom projector has.
cat >"$work/screen.json" <<'JSON'
{ "screens": [ { "name": "projector", "x": 0, "y": 0, "width": 1024, "height": 768,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }
JSON
mkdir -p "$here/docs"
grab() {
    local program=$1 dir=$2
    shift 2
    (cd "$work" && QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" \
        PULSE_SERVER=unix:/nonexistent timeout 60 \
        "$build/$dir/$program" "$@" --screenshot "$here/docs/$program.png")
    echo "docs/$program.png"
}
grab duoscope scope --loopback

# Commands to the window inspector, one at a time: each is taken when the
# inspector has removed the one before.
inspect=$work/inspect
mkdir -p "$inspect"
send() {
    printf '%s' "$1" >"$inspect/command.new"
    mv "$inspect/command.new" "$inspect/command"
    while [ -e "$inspect/command" ]; do sleep 0.05; done
}
(cd "$work" && QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" \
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
send close
wait "$corner"
echo "docs/duoscope-rc-lowpass.png"
grab ovtone30 synth30
grab ovtone4 synth4
