"""The processor status dialog of the real program on a fake machine of 256
processors (tests/support/fake_machine.py), driven with the keyboard alone."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import commands  # noqa: E402
import processors  # noqa: E402
from desktop import SCREEN_H, check, wait_for  # noqa: E402
from fake_machine import FakeMachine  # noqa: E402

STATUS_TITLE = "Processor ONLINE/OFFLINE Status Selection"


def test_status_256(desk, binary):
    """The dialog lists all 256 processors and has grown to 7/8 of the
    screen. The list has the keyboard with CPU 1 highlighted: Shift+Down
    selects CPU 3-5, Ctrl+Down and Ctrl+Space add CPU 21 and CPU 256, one
    Enter flips them and OK writes the online files. CPU 21's file refuses
    every write: one error box, the dialog stays, the others are offline."""
    refused = 20  # the program's CPU 21
    taken = [2, 3, 4, 255]
    with FakeMachine(256, refused={refused}) as machine:
        proc, wid = processors.start_on(desk, machine, binary)
        mon = commands.Monitor(desk, proc, wid)
        mon.activate()
        mon.key("ctrl+s")
        dialog = mon.new_window(STATUS_TITLE, timeout=10)
        _, _, _, h = desk.geometry(dialog)
        desk.screenshot()
        desk.save("status-256")
        most = SCREEN_H * 7 // 8
        check(most - 30 <= h <= most, f"the dialog is {h} pels high, not grown to about {most}")
        mon.key("Down", "Down", "shift+Down", "shift+Down")
        mon.key(*["ctrl+Down"] * 16, "ctrl+space", "ctrl+End", "ctrl+space")
        desk.screenshot()
        desk.save("status-256-selected")
        mon.key("Return")
        check(all(machine.is_online(n) for n in taken), "Enter alone changed a processor")
        mon.key("Tab", "Return")  # OK
        box = mon.new_window("Error!", timeout=10)
        desk.screenshot()
        desk.save("status-256-refused")
        wait_for("processors 3-5 and 256 to go offline",
                 lambda: not set(taken) & set(machine.online_list()), 5, 0.1)
        check(machine.is_online(refused), "the refused processor went offline")
        check(machine.is_online(0) and machine.is_online(5), "a processor nobody chose went offline")
        mon.key("Return")
        mon.gone(box, "the error box to close")
        check(dialog in desk.managed_windows(), "the dialog closed after a refused change")
        mon.key("Escape")
        mon.gone(dialog, "the status dialog to close")
        check(proc.poll() is None, "the program ended")


TESTS = {"status_256": test_status_256}
