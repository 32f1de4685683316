#!/usr/bin/python3
"""One timed run of a program on the X display in $DISPLAY.

    live_cost_run.py SECONDS WARMUP XSERVER_PID FRAME_FUNCTION PROGRAM [ARGS...]

Starts PROGRAM, waits WARMUP seconds, then measures for SECONDS: the
program's processor time (utime + stime of /proc/PID/stat), the X server's
processor time, the screen updates inside the program's window, and at the
end its peak resident memory (VmHWM) and its private memory (the pages no
other process maps: Private_Clean + Private_Dirty of /proc/PID/smaps_rollup;
the clean part is mostly libraries' code that no other running program
happens to map, the dirty part what the program wrote itself).
Prints one line of key=value pairs.

With LIVE_COST_KEYS in the environment (such as "ctrl+h"), those keys are
pressed in the program's window a second after it maps, before the warmup
ends: a shortcut that opens one of its windows, measured with it open.

Screen updates come from the X DAMAGE extension on the root window: every
drawing request reports its rectangle with the server's time, and the
requests of one repaint arrive within a few milliseconds of each other, so a
gap of more than GAP_MS starts a new update.

A program that sends only what changed on screen runs more frames than it
shows. FRAME_FUNCTION (or "-") names the function that draws one frame: after
the measured time, gdb counts its calls for COUNT_SECONDS, with a breakpoint
that never stops, so the count does not weigh on the processor time.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

GAP_MS = 4
COUNT_SECONDS = 5.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # fields[0] is the state (field 3); utime and stime are fields 14 and 15.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def smaps_rollup_kb(pid, *fields):
    total = 0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.split(":", 1)[0] in fields:
                total += int(line.split()[1])
    return total


def count_calls(pid, function):
    """Calls of `function` in COUNT_SECONDS, or None without gdb."""
    if shutil.which("gdb") is None:
        return None
    # The timer starts once gdb is attached; SIGINT stops the program for
    # gdb only (gdb does not pass it on).
    stop = (
        "python import threading, os, signal; "
        f"threading.Timer({COUNT_SECONDS}, lambda: os.kill({pid}, signal.SIGINT)).start()"
    )
    out = subprocess.run(
        ["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "set pagination off",
         "-ex", f"break {function}", "-ex", "ignore 1 1000000000", "-ex", stop,
         "-ex", "continue", "-ex", "info breakpoints", "-ex", "detach"],
        stdin=subprocess.DEVNULL, capture_output=True, text=True).stdout
    found = re.search(r"already hit (\d+) time", out)
    return int(found.group(1)) if found else 0


def client_window(d, frame):
    """The first window below `frame` that has a WM_CLASS."""
    pending = [frame]
    wm_class = d.intern_atom("WM_CLASS")
    while pending:
        w = pending.pop(0)
        try:
            if w.get_full_property(wm_class, X.AnyPropertyType) is not None:
                return w
            pending.extend(w.query_tree().children)
        except Exception:
            return None
    return None


def client_rect(d, frame):
    """The area of the first window below `frame` that has a WM_CLASS."""
    w = client_window(d, frame)
    if w is None:
        return None
    try:
        g = w.get_geometry()
        t = w.translate_coords(d.screen().root, 0, 0)
        return (-t.x, -t.y, g.width, g.height)
    except Exception:
        return None


def press(d, window, keys):
    """Presses keys such as "ctrl+h" in `window` through XTEST."""
    names = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}
    codes = [d.keysym_to_keycode(XK.string_to_keysym(names.get(k, k))) for k in keys.split("+")]
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    d.sync()
    for c in codes:
        xtest.fake_input(d, X.KeyPress, c)
    for c in reversed(codes):
        xtest.fake_input(d, X.KeyRelease, c)
    d.sync()


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return ax < x + w and x < ax + aw and ay < y + h and y < ay + ah


def main():
    seconds = float(sys.argv[1])
    warmup = float(sys.argv[2])
    xserver = int(sys.argv[3])
    frame_function = sys.argv[4]
    command = sys.argv[5:]

    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.damage_query_version()
    root.damage_create(damage.DamageReportRawRectangles)
    d.sync()

    started = time.monotonic()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped_at = None
    first_paint_at = None
    area = None
    measure_from = started + warmup
    measure_to = measure_from + seconds
    cpu0 = xcpu0 = None
    updates = 0
    last_ms = None
    keys = os.environ.get("LIVE_COST_KEYS", "")
    client = None

    fd = d.fileno()
    while True:
        now = time.monotonic()
        if proc.poll() is not None:
            print(f"error=exited({proc.returncode})")
            return 1
        if keys and client is not None and mapped_at is not None and now >= mapped_at + 1:
            press(d, client, keys)
            keys = ""
        if cpu0 is None and now >= measure_from:
            cpu0, xcpu0 = cpu_seconds(proc.pid), cpu_seconds(xserver)
            updates = 0
        if now >= measure_to:
            break
        deadline = measure_from if cpu0 is None else measure_to
        if not d.pending_events():
            select.select([fd], [], [], max(0.0, min(deadline - now, 0.05)))
        while d.pending_events():
            e = d.next_event()
            t = time.monotonic()
            if e.type == X.MapNotify and e.window.id != root.id:
                if area is None:
                    area = client_rect(d, e.window)
                    if area is not None:
                        mapped_at = t
                        client = client_window(d, e.window)
            elif type(e).__name__ == "DamageNotify":
                r = (e.area.x, e.area.y, e.area.width, e.area.height)
                if area is None or not inside(r, area):
                    continue
                if first_paint_at is None:
                    first_paint_at = t
                if cpu0 is not None and (last_ms is None or e.timestamp - last_ms > GAP_MS):
                    updates += 1
                if cpu0 is not None:
                    last_ms = e.timestamp

    cpu = cpu_seconds(proc.pid) - cpu0
    xcpu = cpu_seconds(xserver) - xcpu0
    hwm = peak_rss_kb(proc.pid)
    private = smaps_rollup_kb(proc.pid, "Private_Clean", "Private_Dirty")
    dirty = smaps_rollup_kb(proc.pid, "Private_Dirty")
    frames = count_calls(proc.pid, frame_function) if frame_function != "-" else None
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()

    def ms(t):
        return "nan" if t is None else f"{(t - started) * 1000:.0f}"

    print(
        f"cpu_pct={100 * cpu / seconds:.2f} rss_mb={hwm / 1024:.1f} "
        f"private_mb={private / 1024:.1f} private_dirty_mb={dirty / 1024:.1f} "
        f"window_ms={ms(mapped_at)} first_paint_ms={ms(first_paint_at)} "
        f"updates_per_s={updates / seconds:.1f} "
        f"frames_per_s={'nan' if frames is None else f'{frames / COUNT_SECONDS:.1f}'} "
        f"xserver_s={xcpu:.2f}"
    )
    return 0


if __name__ == "__main__":
    sys.exit(main())
