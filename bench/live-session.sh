# Sourced by the live benchmarks: the desktop and the signal that duoscope
# meets live. Expects `root` (the repository); leaves `work` (a scratch
# folder, removed at exit), `xvfb` (the X server's process id), DISPLAY,
# the sound server's environment and `pids` (what the exit stops).
#
# Xvfb 1280x1024 with openbox, and a private sound server
# (scripts/sound-server.sh) whose default input carries a 1 kHz sine at
# -6 dBFS on both channels.

for tool in Xvfb openbox pacat pactl /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
done

work=$(mktemp -d /tmp/live-cost.XXXXXX)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    "$root/scripts/sound-server.sh" stop "$work/snd" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

eval "$("$root/scripts/sound-server.sh" start "$work/snd")"

# The tone gets a sink of its own whose monitor, remapped, becomes the
# default input: duoscope's generator plays into the default output and
# must not mix into what is measured.
pactl load-module module-null-sink sink_name=tone rate=44100 channels=2 >/dev/null
pactl load-module module-remap-source source_name=tone_in master=tone.monitor >/dev/null
pactl set-default-source tone_in
# Two seconds hold a whole number of periods, so the loop is seamless.
/usr/bin/python3 - "$work/tone.raw" <<'PY'
import math, struct, sys
rate, hz, amplitude = 44100, 1000, 32767 * 10 ** (-6 / 20)
frames = bytearray()
for i in range(2 * rate):
    v = round(amplitude * math.sin(2 * math.pi * hz * i / rate))
    frames += struct.pack("<hh", v, v)
open(sys.argv[1], "wb").write(frames)
PY
(while :; do cat "$work/tone.raw"; done) |
    pacat --playback --raw --device=tone --format=s16le --rate=44100 --channels=2 &
pids+=($!)

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
pids+=("$xvfb")
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

unset QT_QPA_PLATFORM
export HOME=$work/home
mkdir -p "$HOME"
