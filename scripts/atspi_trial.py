# Reads the running window through AT-SPI (pyatspi): its tree, then the events that keys on
# the board bring. Run by scripts/atspi-trial.sh.
import sys, time, threading, subprocess
import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib
import pyatspi
events = []
def on_event(e):
    try:
        name = e.source.get_name()
    except Exception:
        name = '?'
    events.append((e.type, name, str(e.any_data)[:80]))
reg = pyatspi.Registry
for t in ['object:property-change:accessible-name', 'object:state-changed:focused', 'object:announcement', 'window:activate', 'object:text-changed']:
    reg.registerEventListener(on_event, t)
def find_app():
    desktop = reg.getDesktop(0)
    for app in desktop:
        if app and app.name and 'weiqi' in app.name.lower():
            return app
    return None
def walk(acc, depth=0, out=None):
    if out is None: out = []
    try:
        out.append((depth, acc.getRoleName(), acc.name, acc.description))
        for c in acc:
            if c is not None and depth < 6: walk(c, depth + 1, out)
    except Exception as ex:
        pass
    return out
def main_thread():
    time.sleep(1)
    app = find_app()
    print("app:", app and app.name)
    if app:
        tree = walk(app)
        for d, role, name, desc in tree[:80]:
            if name or desc: print("  " * d + f"{role}: {name!r} {desc[:50]!r}")
    subprocess.run(['xdotool', 'key', 'F6']); time.sleep(0.5)
    for k in ['Left', 'Left', 'Up', 'Return']:
        subprocess.run(['xdotool', 'key', k]); time.sleep(0.4)
    time.sleep(1)
    GLib.idle_add(reg.stop)
threading.Thread(target=main_thread, daemon=True).start()
GLib.timeout_add(15000, reg.stop)
reg.start()
print("events:")
for e in events: print("  ", e)
