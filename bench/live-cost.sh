#!/usr/bin/env bash
# What duoscope costs while it runs live, and what xoscope costs on the same
# signal when it is installed.
#   bench/live-cost.sh [BUILD_DIR]     (default: build)
# Environment: RUNS (3), SECONDS_PER_RUN (20), WARMUP (3); LIVE_COST_KEYS,
# keys pressed in duoscope's window before the warmup ends ("ctrl+h" opens
# the spectrum).
#
# Both programs run under Xvfb 1280x1024 with openbox, against a private
# sound server (scripts/sound-server.sh) whose default input carries a
# 1 kHz sine at -6 dBFS on both channels. The runs of the two programs take
# turns, so that a busy machine weighs on both alike. Per program it prints
# the medians of: processor time as a share of one core, peak resident
# memory (VmHWM), launch to the window being mapped, launch to its first
# paint, screen updates per second in its window, duoscope's frames per
# second (counted with gdb when installed; xoscope draws each frame it runs,
# so its updates are its frames), and the X server's processor time over the
# run. A benchmark: nothing here is asserted.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-3}
seconds=${SECONDS_PER_RUN:-20}
warmup=${WARMUP:-3}

duoscope=$build/scope/duoscope
[ -x "$duoscope" ] || { echo "no $duoscope: build the duoscope target first" >&2; exit 1; }
for tool in Xvfb openbox pacat /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
done
/usr/bin/python3 -c 'import Xlib.ext.damage' 2>/dev/null ||
    { echo "missing python3-xlib: run scripts/deps.sh" >&2; exit 1; }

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
cd "$work"

programs=(duoscope)
command -v xoscope >/dev/null && programs+=(xoscope)
declare -A command_of=([duoscope]="$duoscope" [xoscope]=xoscope)
declare -A frame_function_of=([duoscope]=duoscope::TForm1::RunFrame [xoscope]=-)
declare -A keys_of=([duoscope]="${LIVE_COST_KEYS:-}" [xoscope]=)

for ((run = 1; run <= runs; run++)); do
    for p in "${programs[@]}"; do
        line=$(LIVE_COST_KEYS=${keys_of[$p]} \
            /usr/bin/python3 "$here/live_cost_run.py" "$seconds" "$warmup" "$xvfb" \
            "${frame_function_of[$p]}" \
            ${command_of[$p]}) || true
        echo "$p run $run: $line"
        echo "$line" >>"$work/$p.runs"
    done
done

# Medians per key, one row per program, then the ratios.
/usr/bin/python3 - "$work" "${programs[@]}" <<'PY'
import math, statistics, sys
work, programs = sys.argv[1], sys.argv[2:]
keys = [("cpu_pct", "processor, % of one core"), ("rss_mb", "peak RSS, MB"),
        ("window_ms", "launch to window, ms"), ("first_paint_ms", "launch to first paint, ms"),
        ("updates_per_s", "screen updates per second"), ("frames_per_s", "frames per second"),
        ("xserver_s", "X server processor, s per run")]
med, runs = {}, 0
for p in programs:
    rows = [dict(kv.split("=", 1) for kv in line.split()) for line in open(f"{work}/{p}.runs")]
    runs = len(rows)
    med[p] = {}
    for k, _ in keys:
        values = [float(r[k]) for r in rows if k in r and not math.isnan(float(r[k]))]
        med[p][k] = statistics.median(values) if values else math.nan
def cell(v):
    return f"{'-':>12}" if math.isnan(v) else f"{v:12.1f}"
print()
print(f"{'median of ' + str(runs) + ' runs':32}" + "".join(f"{p:>12}" for p in programs)
      + ("       ratio" if len(programs) == 2 else ""))
for k, label in keys:
    cells = "".join(cell(med[p][k]) for p in programs)
    if len(programs) == 2:
        a, b = med[programs[0]][k], med[programs[1]][k]
        cells += f"{a / b:12.2f}" if b and not math.isnan(a) and not math.isnan(b) else f"{'-':>12}"
    print(f"{label:32}{cells}")
PY
