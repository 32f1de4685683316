#!/usr/bin/env bash
# Where duoscope's processor time and memory go while it runs live.
#   bench/live-profile.sh [BUILD_DIR]     (default: build)
# Environment: SECONDS_PER_RUN (30), WARMUP (3), HZ (2999, perf's samples
# per second), ALONE (1: also the private memory with no file shared).
#
# In the desktop and with the tone of bench/live-cost.sh (live-session.sh):
#  1. perf record with call chains over duoscope on the sound server, and
#     again with --loopback (no sound server): the share of each area
#     (measurement, drawing, Qt's painting, the sound streams, the event
#     loop), then the functions that took most themselves;
#  2. /proc/PID/smaps of the live program summed by kind of mapping: the
#     heap and anonymous memory, Qt's libraries (Qt Charts and Qt SVG
#     apart), other libraries, fonts, what is shared with the X and sound
#     servers; resident, private and written;
#  3. heaptrack: the largest live allocations at the heap's peak;
#  4. with ALONE=1, duoscope and (when installed) xoscope started once more
#     from copies of every library and plugin they map, so that no page of
#     theirs is shared with another program: the private memory each would
#     have on a desktop that runs no other program of its toolkit.
# Needs perf (Debian's linux-perf); heaptrack and xoscope are used when
# installed. A benchmark: nothing here is asserted.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build}" && pwd)
seconds=${SECONDS_PER_RUN:-30}
warmup=${WARMUP:-3}
hz=${HZ:-2999}
alone=${ALONE:-1}

duoscope=$build/scope/duoscope
[ -x "$duoscope" ] || { echo "no $duoscope: build the duoscope target first" >&2; exit 1; }
command -v perf >/dev/null || { echo "missing perf: apt-get install linux-perf" >&2; exit 1; }
command -v /usr/bin/python3 >/dev/null || { echo "missing python3: run scripts/deps.sh" >&2; exit 1; }
report() { /usr/bin/python3 "$here/live_profile_report.py" "$@"; }

. "$here/live-session.sh"
cd "$work"

# Starts a program in the background and leaves its process id in `pid`.
launch() {
    "$@" >/dev/null 2>&1 &
    pid=$!
    pids+=("$pid")
}
stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"

profile() {
    local title=$1
    shift
    launch "$@"
    sleep "$warmup"
    perf record -q -F "$hz" --call-graph dwarf,16384 -p "$pid" -o "$work/perf.data" \
        -- sleep "$seconds" >/dev/null 2>&1 ||
        { echo "perf record failed (is perf_event_paranoid above 1?)" >&2; stop "$pid"; return 1; }
    [ "$title" = live ] && cp "/proc/$pid/smaps" "$work/smaps"
    stop "$pid"
    perf script -i "$work/perf.data" >"$work/perf.txt" 2>/dev/null
    echo
    echo "== processor, duoscope $title, $seconds s"
    report cpu "$work/perf.txt" "$seconds" "$hz"
}
profile live "$duoscope"
profile "--loopback" "$duoscope" --loopback

echo
echo "== memory of duoscope live"
report memory "$work/smaps"

if command -v heaptrack >/dev/null && command -v heaptrack_print >/dev/null; then
    launch heaptrack -o "$work/heap" "$duoscope"
    sleep $((warmup + 5))
    # heaptrack runs the program as its child.
    child=$(pgrep -P "$pid" -f "$duoscope" | head -1 || true)
    [ -n "$child" ] && kill "$child" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    heaptrack_print "$work"/heap*.zst >"$work/heap.txt" 2>/dev/null || true
    echo
    echo "== heap of duoscope live (heaptrack): largest at the peak, where made, from where"
    report heap "$work/heap.txt"
else
    echo
    echo "== heap: heaptrack is not installed (apt-get install heaptrack)"
fi

if [ "$alone" = 1 ]; then
    # The libraries a first run maps, under their file names and their
    # sonames, and Qt's plugins; the copied loader finds them first.
    alone_run() {
        local name=$1
        shift
        launch "$@"
        sleep $((warmup + 3))
        local lib=$work/$name-lib
        mkdir -p "$lib"
        awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u | while read -r f; do
            cp "$f" "$lib/"
            soname=$(readelf -d "$f" 2>/dev/null | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
            [ -z "$soname" ] || [ -e "$lib/$soname" ] || cp "$f" "$lib/$soname"
        done
        shared=$(awk '/^Private_(Clean|Dirty)/ {s += $2} END {printf "%.1f", s / 1024}' \
            "/proc/$pid/smaps_rollup")
        stop "$pid"
        mkdir -p "$work/plugins"
        cp -r /usr/lib/x86_64-linux-gnu/qt6/plugins/. "$work/plugins/" 2>/dev/null || true
        sync
        QT_PLUGIN_PATH=$work/plugins LIBGL_DRIVERS_PATH=$lib \
            launch "$lib/ld-linux-x86-64.so.2" --library-path "$lib" "$@"
        sleep $((warmup + 3))
        awk -v name="$name" -v shared="$shared" '
            /^Rss/ {rss = $2} /^Private_Clean/ {clean = $2} /^Private_Dirty/ {dirty = $2}
            END {printf "%-10s %9.1f %9.1f %9.1f %9.1f %12s\n", name, rss / 1024,
                 (clean + dirty) / 1024, clean / 1024, dirty / 1024, shared}' \
            "/proc/$pid/smaps_rollup"
        stop "$pid"
    }
    echo
    echo "== private memory with no file shared with another program (MB)"
    echo "program     resident   private  of files   written   as started"
    alone_run duoscope "$duoscope"
    if command -v xoscope >/dev/null; then
        alone_run xoscope "$(command -v xoscope)"
    fi
fi
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
