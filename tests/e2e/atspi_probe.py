"""Reads a running program's accessible objects over AT-SPI and prints them
as JSON, one object per line: role, name, description and, for items with
an action, the key binding. Run with the system's Python (python3-pyatspi):

    atspi_probe.py PID [ROLE ...]

Only objects whose role is named (e.g. "chart", "tool tip", "menu item")
are printed; without roles, every object. Exit code 3 when no application
with that process id is registered."""

import json
import sys

import pyatspi

MAX_DEPTH = 12


def key_binding(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return ""
    return action.getKeyBinding(0) if action.nActions > 0 else ""


def walk(obj, roles, depth=0):
    if obj is None or depth > MAX_DEPTH:
        return
    role = obj.getRoleName()
    if not roles or role in roles:
        print(json.dumps({"role": role, "name": obj.name, "description": obj.description,
                          "keys": key_binding(obj) if role == "menu item" else ""}), flush=True)
    for i in range(obj.childCount):
        walk(obj.getChildAtIndex(i), roles, depth + 1)


def main():
    pid, roles = int(sys.argv[1]), set(sys.argv[2:])
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            walk(app, roles)
            return 0
    return 3


if __name__ == "__main__":
    sys.exit(main())
