#!/usr/bin/env bash
# Builds the three programs and lets each grab its own window, offscreen,
# into docs/: duoscope.png (generator fed back into both inputs),
# ovtone30.png and ovtone4.png. No sound server is used, so no mixer level
# changes; the synthesizers' Vzor.wav goes into a temporary folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
"$here/scripts/deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target duoscope ovtone30 ovtone4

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
grab ovtone30 synth30
grab ovtone4 synth4
