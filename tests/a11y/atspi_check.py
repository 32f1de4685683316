#!/usr/bin/python3
"""duoscope as a screen reader reads it through AT-SPI, as Orca does.

Started by run-atspi.sh inside its own X server, D-Bus session and
accessibility bus, with duoscope --loopback=rc-lowpass already running.
Each check prints one line; the exit code is the number that failed.
"""
import sys
import time

import pyatspi
from gi.repository import GLib
from Xlib import XK, X, display
from Xlib.ext import xtest

failed = 0
said = []          # the notifications that appeared, as Orca speaks them
changes = {}       # source name -> text and name changes seen


def check(ok, what):
    global failed
    print(("ok     " if ok else "FAILED ") + what, flush=True)
    if not ok:
        failed += 1


def pump(seconds, until=None):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until is not None and until():
            return True
        time.sleep(0.02)
    return until is None or until()


def on_showing(event):
    if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        said.append(event.source.name)


def on_change(event):
    try:
        name = event.source.name
    except Exception:
        return
    changes.setdefault(name.split(':')[0], []).append(event.type)


pyatspi.Registry.registerEventListener(on_showing, 'object:state-changed:showing')
pyatspi.Registry.registerEventListener(on_change, 'object:text-changed',
                                       'object:property-change:accessible-name')

x = display.Display()


def key(name, *modifiers):
    codes = [x.keysym_to_keycode(XK.string_to_keysym(m)) for m in modifiers]
    code = x.keysym_to_keycode(XK.string_to_keysym(name))
    for c in codes:
        xtest.fake_input(x, X.KeyPress, c)
    xtest.fake_input(x, X.KeyPress, code)
    xtest.fake_input(x, X.KeyRelease, code)
    for c in reversed(codes):
        xtest.fake_input(x, X.KeyRelease, c)
    x.sync()
    pump(0.3)


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for a in desktop:
        if a is not None and a.name == 'duoscope':
            return a
    return None


def descendants(node, showing_only=True):
    out = []
    for child in node:
        if child is None:
            continue
        if showing_only and not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        out.append(child)
        out.extend(descendants(child, showing_only))
    return out


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def window(title_start):
    a = app()
    for w in a or []:
        if w is not None and w.name.startswith(title_start):
            return w
    return None


def focused():
    a = app()
    for node in descendants(a) if a else []:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


check(pump(20, lambda: window('Dvoukanálový osciloskop') is not None), 'the scope is on the bus')
scope = window('Dvoukanálový osciloskop')
check(scope.getRole() == pyatspi.ROLE_FRAME, 'the scope is a frame')
combos = [n for n in descendants(scope) if n.getRole() == pyatspi.ROLE_COMBO_BOX]
check(len(combos) >= 5, f'the scope shows its drop-down boxes ({len(combos)})')
for c in combos:
    item = text_of(c)
    if item is None:  # an editable box: its field
        item = next((text_of(n) for n in c if n is not None and n.getRole() == pyatspi.ROLE_TEXT), None)
    check(bool(c.name) and bool(item) and c.name != item, f'drop-down "{c.name}" with its item "{item}"')
unnamed = [n for n in descendants(scope)
           if n.getState().contains(pyatspi.STATE_FOCUSABLE) and not n.name
           and n.getRole() != pyatspi.ROLE_MENU_ITEM]
check(not unnamed, 'no shown control is unnamed ' + str([n.getRoleName() for n in unnamed]))

# The screen: the last Tab stop, its menu from Shift+F10.
key('ISO_Left_Tab', 'Shift_L')
check(pump(3, lambda: focused() is not None and focused().name == 'obrazovka osciloskopu'),
      'Shift+Tab from the first control reaches the screen')
key('F10', 'Shift_L')
menu = None


def open_menu():
    global menu
    for w in app() or []:
        if w is not None and w.getRole() in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU):
            menu = w
            return True
    return False


check(pump(3, open_menu), 'the screen\'s menu is among the application\'s windows')
items = [n.name for n in (menu or []) if n is not None and n.getRole() == pyatspi.ROLE_MENU_ITEM] \
    + [n.name for n in (menu or []) if n is not None and n.getRole() == pyatspi.ROLE_MENU]
check('frekvenční charakteristika…' in items and 'virtuální obvod' in items, f'with its items {items}')
key('Escape')

# A live readout, focused for ten seconds on a steady signal, is told at
# most once every five seconds.
readout = next((n for n in descendants(scope) if n.name.startswith('napětí kanálu R')), None)
check(readout is not None and readout.name.startswith('napětí kanálu R: ')
      and readout.name.endswith('V'), f'the readout reads with its value: {readout and readout.name}')
readout.queryComponent().grabFocus()
pump(0.5)
changes.clear()
pump(10)
told = len(changes.get('napětí kanálu R', []))
check(told <= 3, f'the readout told {told} times in 10 s')

# The response window: a frame, its choices, its status; a run said at
# its start and its end, nothing between.
key('f', 'Control_L')
check(pump(5, lambda: window('Frekvenční charakteristika') is not None), 'the response window opens')
response = window('Frekvenční charakteristika')
check(response.getRole() == pyatspi.ROLE_FRAME, 'the response window is a frame')
shown = descendants(response)
for name, item in (('rozložení bodů', 'logaritmicky, 10 bodů na dekádu'),
                   ('referenční kanál', 'R (přímo z generátoru)')):
    box = next((n for n in shown if n.getRole() == pyatspi.ROLE_COMBO_BOX and n.name == name), None)
    check(box is not None and text_of(box) == item, f'"{name}" with "{box and text_of(box)}"')
status = next((n for n in shown if n.name.startswith('stav měření')), None)
check(status is not None and status.name == 'stav měření: připraveno',
      f'the status reads "{status and status.name}"')
to = next((n for n in shown if n.name == 'do frekvence [Hz]'), None)
to.queryEditableText().setTextContents('200')
start = next((n for n in shown if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == 'Spustit'), None)
check(start is not None, 'the start button is named by its word')
said.clear()
start.queryAction().doAction(0)
check(pump(3, lambda: len(said) == 1), f'the start is announced: {said}')
check(pump(60, lambda: any(s.startswith('stav měření: hotovo: 11 bodů') for s in said)),
      f'the end is announced with its results: {said[-1:]}')
pump(1)
check(len(said) == 2, f'{len(said)} announcements for one run')
results = next((n for n in descendants(response) if n.name.startswith('výsledky měření')), None)
check(results is not None and 'maximum' in results.name, f'the results read: {results and results.name}')

# The spectrum: a frame, its choices with their items, its readouts with
# their values, the highest peak told at most every few seconds.
key('w', 'Control_L')  # back to the scope, whose key opens it
check(pump(5, lambda: not response.getState().contains(pyatspi.STATE_SHOWING)),
      'Ctrl+W closes the response window')
key('h', 'Control_L')
check(pump(5, lambda: window('Spektrum') is not None), 'the spectrum window opens')
spectrum = window('Spektrum')
check(spectrum.getRole() == pyatspi.ROLE_FRAME, 'the spectrum window is a frame')
shown = descendants(spectrum)
for name, item in (('okno', 's plochým vrcholem (flat-top)'), ('úroveň', 'dBV')):
    box = next((n for n in shown if n.getRole() == pyatspi.ROLE_COMBO_BOX and n.name == name), None)
    check(box is not None and text_of(box) == item, f'"{name}" with "{box and text_of(box)}"')
unnamed = [n for n in shown
           if n.getState().contains(pyatspi.STATE_FOCUSABLE) and not n.name
           and n.getRole() not in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_TABLE_CELL)]
check(not unnamed, 'no shown control of the spectrum is unnamed ' + str([n.getRoleName() for n in unnamed]))
peak = None


def peak_read():
    global peak
    peak = next((n for n in descendants(spectrum) if n.name.startswith('nejvyšší špička: ')), None)
    return peak is not None and ' Hz' in peak.name


check(pump(10, peak_read), f'the highest peak reads with its value: {peak and peak.name}')
peak.queryComponent().grabFocus()
pump(0.5)
changes.clear()
pump(10)
told = len(changes.get('nejvyšší špička', []))
check(told <= 3, f'the highest peak told {told} times in 10 s')

print(f'{failed} failed' if failed else 'all passed', flush=True)
sys.exit(failed)
