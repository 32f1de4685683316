#!/usr/bin/python3
"""The tables of bench/live-profile.sh.

    live_profile_report.py cpu PERF_SCRIPT_OUTPUT SECONDS HZ
        Where the processor's time goes: every sample of `perf script`
        (with call chains) counted to the first frame, from the sampled one
        outwards, that names one of the areas below; the rest is the event
        loop and the kernel. Then the functions that took most themselves.
    live_profile_report.py memory SMAPS [SMAPS_ROLLUP]
        Where the resident memory lies: /proc/PID/smaps summed by kind of
        mapping, each with its private part (clean: read from a file that
        no other process maps; dirty: written by the program).
    live_profile_report.py heap HEAPTRACK_PRINT_OUTPUT
        The largest live allocations at the heap's peak: where they were
        made, and the first of the program's own frames on the way.
"""

import collections
import os
import re
import sys

# Checked from the sampled frame outwards: the first area that matches wins.
AREAS = [
    ("measurement and trigger search",
     r"duoscope::(FrameCache::|MeasureFrame|MeasureReadouts|LeftAmplitude|RightAmplitude|"
     r"LeftFrequency|RightFrequency|FundamentalMeter|Autocorrelation|FindTrigger|"
     r"FollowPositiveHalfWaves|HalfWave|SmoothNegativeHalfWaves|FindFirstNegative|"
     r"Split(Left|Right)Channel|ApplyLeftRange|ApplyRightRange)|MeasureLevel|MeasureChannel"),
    ("drawing into the picture",
     r"duoscope::(DrawTraces|DrawTriggeredTraces|DrawScales|DrawGrid|DrawTimeRuler|ApplyTimeBase)|"
     r"Canvas::(lineTo|drawLine|scaledLine|textOut|clear|set|note|plot)\b"),
    ("readouts on the controls", r"duoscope::TForm1::(ShowReadouts|ShowRangeLabels|ShowPanel14)"),
    ("Qt's painting and the X connection",
     r"Canvas::(paintEvent|flushDirty|recordShown)|QWidgetRepaintManager|QBackingStore|"
     r"QWidgetPrivate::(drawWidget|paintSiblingsRecursive|sendPaintEvent)|QXcb|xcb_"),
    ("sound streams and capture",
     r"Pulse(BurstRecorder|RingPlayer|TonePlayer|StreamDevice|Client|Connection)|QtPulseLoop|"
     r"\bpa_|duoscope::(AudioOut1FillBuffer|AudioIn1BufferFilled)|ResponseRun::"),
    ("the rest of the frame pass", r"duoscope::TForm1::(FramePass|RunFrame|MyIdleEvent|StartBurst)"),
]
REST = "event loop, timers and the kernel"


def cpu(path, seconds, hz):
    patterns = [(name, re.compile(p)) for name, p in AREAS]
    counts = collections.Counter()
    own = collections.Counter()
    samples = 0
    frames = []

    def flush():
        nonlocal samples
        if not frames:
            return
        samples += 1
        area = REST
        for f in frames:
            hit = next((name for name, p in patterns if p.search(f)), None)
            if hit:
                area = hit
                break
        counts[area] += 1
        own[frames[0]] += 1
        frames.clear()

    with open(path, errors="replace") as f:
        for line in f:
            if not line.strip():
                flush()
            elif line.startswith(("\t", " ")):
                parts = line.split(None, 1)
                if len(parts) == 2:
                    frames.append(re.sub(r"\+0x[0-9a-f]+", "", parts[1].strip()))
    flush()
    if samples == 0:
        print("no samples")
        return
    share = 100.0 / (seconds * hz)
    print(f"{'area':44}{'of the samples':>16}{'% of a core':>14}")
    for name in [a for a, _ in AREAS] + [REST]:
        print(f"{name:44}{100.0 * counts[name] / samples:15.1f}%{counts[name] * share:14.2f}")
    print(f"{'all':44}{100.0:15.1f}%{samples * share:14.2f}")
    print()
    print("the functions that took most themselves:")
    for name, n in own.most_common(15):
        print(f"  {100.0 * n / samples:5.1f}%  {name[:100]}")


def memory(smaps, rollup=None):
    def kind(name):
        base = os.path.basename(name)
        if name == "[heap]" or name == "":
            return "heap and anonymous memory (arrays, picture, Qt's objects)"
        if name.startswith("[stack"):
            return "stack"
        if name.startswith("["):
            return "kernel's own ([vdso], [vvar])"
        if "memfd:xorg" in name or "SYSV" in name:
            return "the window's image shared with the X server"
        if "memfd:pulseaudio" in name:
            return "sound buffers shared with the sound server"
        if re.match(r"libQt6(Charts|Svg|OpenGL|OpenGLWidgets)\.", base):
            return "Qt Charts, Qt SVG, Qt OpenGL (the response's plot)"
        if base.startswith("libQt6") or "/qt6/plugins/" in name:
            return "Qt's other libraries and plugins"
        if ".so" in base:
            return "other libraries"
        if "/bin/" in name or "/build/" in name:
            return "the program"
        return "fonts, locales and other files"

    sums = collections.defaultdict(collections.Counter)
    current = None
    with open(smaps) as f:
        for line in f:
            parts = line.split()
            if parts and not parts[0].endswith(":"):
                current = kind(parts[5] if len(parts) > 5 else "")
            elif len(parts) >= 2 and parts[1].isdigit():
                sums[current][parts[0][:-1]] += int(parts[1])
    print(f"{'mapping':58}{'resident':>10}{'private':>9}{'written':>9}  (MB)")
    total = collections.Counter()
    for name, c in sorted(sums.items(), key=lambda kv: -kv[1]["Rss"]):
        total.update(c)
        private = c["Private_Clean"] + c["Private_Dirty"]
        print(f"{name:58}{c['Rss'] / 1024:10.1f}{private / 1024:9.1f}{c['Private_Dirty'] / 1024:9.1f}")
    private = total["Private_Clean"] + total["Private_Dirty"]
    print(f"{'all':58}{total['Rss'] / 1024:10.1f}{private / 1024:9.1f}{total['Private_Dirty'] / 1024:9.1f}")


def heap(path, entries=10):
    text = open(path, errors="replace").read()
    start = text.find("PEAK MEMORY CONSUMERS")
    if start < 0:
        print("no heaptrack summary")
        return
    end = text.find("MOST TEMPORARY ALLOCATIONS", start)
    block = text[start:end if end > 0 else len(text)]
    peak = re.search(r"peak heap memory consumption: (\S+)", text)
    if peak:
        print(f"peak heap: {peak.group(1)}")
    shown = 0
    for chunk in re.split(r"\n(?=\S+ peak memory consumed over)", block)[1:]:
        lines = [l.strip() for l in chunk.splitlines()]
        head = lines[0].split(" peak memory consumed")[0]
        named = [l for l in lines[1:] if l and not l.startswith(("at ", "in ", "0x"))
                 and "consumed over" not in l and not l.startswith("std::")]
        made = named[0] if named else "?"
        own = next((l for l in named if re.search(r"duoscope::|Canvas::|^main$", l)), "")
        made = re.sub(r"\(.*", "", made)
        own = re.sub(r"\(.*", "", own)
        print(f"  {head:>9}  {made[:50]:50}  {own[:50]}")
        shown += 1
        if shown == entries:
            break


def main():
    what = sys.argv[1]
    if what == "cpu":
        cpu(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]))
    elif what == "memory":
        memory(*sys.argv[2:])
    elif what == "heap":
        heap(sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
