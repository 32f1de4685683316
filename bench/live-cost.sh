#!/usr/bin/env bash
# What duoscope costs while it runs live, and what xoscope costs on the same
# signal when it is installed.
#   bench/live-cost.sh [BUILD_DIR]     (default: build)
# Environment: RUNS (3), SECONDS_PER_RUN (20), WARMUP (3), FRAME_FUNCTION (the
# function gdb counts as a frame: duoscope::TForm1::FramePass), LIVE_COST_KEYS
# (keys pressed in duoscope's window before the warmup ends: "ctrl+h" opens
# the spectrum).
#
# Both programs run under Xvfb 1280x1024 with openbox, against a private
# sound server whose default input carries a 1 kHz sine at -6 dBFS on both
# channels (bench/live-session.sh). The runs of the two programs take
# turns, so that a busy machine weighs on both alike. Per program it prints
# the medians, and the lowest and highest run, of: processor time as a share
# of one core, peak resident memory (VmHWM), private memory (mapped by no
# other process) at the end and the part of it the program wrote, launch to the window being mapped, launch to its
# first paint, screen updates per second in its window, duoscope's frames per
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
command -v /usr/bin/python3 >/dev/null || { echo "missing python3: run scripts/deps.sh" >&2; exit 1; }
/usr/bin/python3 -c 'import Xlib.ext.damage' 2>/dev/null ||
    { echo "missing python3-xlib: run scripts/deps.sh" >&2; exit 1; }

. "$here/live-session.sh"
cd "$work"

programs=(duoscope)
command -v xoscope >/dev/null && programs+=(xoscope)
declare -A command_of=([duoscope]="$duoscope" [xoscope]=xoscope)
declare -A frame_function_of=([duoscope]=${FRAME_FUNCTION:-duoscope::TForm1::FramePass} [xoscope]=-)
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

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"

# Medians per key with their spread (lowest to highest run), one row per
# program, then the ratio of the medians and of each run's pair.
/usr/bin/python3 - "$work" "${programs[@]}" <<'PY'
import math, statistics, sys
work, programs = sys.argv[1], sys.argv[2:]
keys = [("cpu_pct", "processor, % of one core"), ("rss_mb", "peak RSS, MB"),
        ("private_mb", "private memory, MB"), ("private_dirty_mb", "  of it written (dirty), MB"),
        ("window_ms", "launch to window, ms"), ("first_paint_ms", "launch to first paint, ms"),
        ("updates_per_s", "screen updates per second"), ("frames_per_s", "frames per second"),
        ("xserver_s", "X server processor, s per run")]
rows_of, runs = {}, 0
for p in programs:
    rows_of[p] = [dict(kv.split("=", 1) for kv in line.split()) for line in open(f"{work}/{p}.runs")]
    runs = len(rows_of[p])
def values(p, k):
    return [float(r.get(k, "nan")) for r in rows_of[p]]
def finite(vs):
    return [v for v in vs if not math.isnan(v)]
def cell(vs):
    vs = finite(vs)
    if not vs:
        return f"{'-':>22}"
    return f"{statistics.median(vs):8.1f} ({min(vs):.1f}–{max(vs):.1f})".rjust(22)
print()
print(f"{'median (spread) of ' + str(runs) + ' runs':32}" + "".join(f"{p:>22}" for p in programs)
      + ("       ratio (runs' spread)" if len(programs) == 2 else ""))
for k, label in keys:
    cells = "".join(cell(values(p, k)) for p in programs)
    if len(programs) == 2:
        a, b = finite(values(programs[0], k)), finite(values(programs[1], k))
        pairs = [x / y for x, y in zip(values(programs[0], k), values(programs[1], k))
                 if y and not math.isnan(x) and not math.isnan(y)]
        if a and b and statistics.median(b):
            ratio = statistics.median(a) / statistics.median(b)
            spread = f" ({min(pairs):.2f}–{max(pairs):.2f})" if pairs else ""
            cells += f"{ratio:12.2f}{spread}"
        else:
            cells += f"{'-':>12}"
    print(f"{label:32}{cells}")
PY
