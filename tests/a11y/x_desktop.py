"""X windows, keys and processes for the end-to-end tests on a private display.

Helpers of planner_atspi_e2e.py: the windows of a process found by title and
given the keyboard focus (there is no window manager), keys pressed, the shown
windows of a process on the accessibility bus, and the processes running an
executable file (the program StartApp.sh started again is no child of the test).
"""
import os
import signal
import subprocess

import atspi_e2e as base


def x_window(display, pid, title=None):
    """The X window of process `pid` (titled exactly `title`, when given), given the
    keyboard focus: with no window manager nothing else gives it. Empty when none.
    Titles are compared here: xdotool's --name pattern misreads UTF-8."""
    env = dict(os.environ, DISPLAY=display)
    xdotool = lambda *args: subprocess.run(["xdotool", *args], env=env,  # noqa: E731
                                           capture_output=True, text=True, timeout=15).stdout
    found = [w for w in xdotool("search", "--onlyvisible", "--pid", str(pid)).split()
             if title is None or xdotool("getwindowname", w).rstrip("\n") == title]
    if found:
        xdotool("windowfocus", "--sync", found[0])
    return found[0] if found else ""


def texts_in(acc, depth=3):
    """The names of `acc` and of its descendants down to `depth` levels."""
    found = [acc.get_name() or ""]
    if depth > 0:
        for i in range(acc.get_child_count()):
            child = acc.get_child_at_index(i)
            if child is not None:
                found += texts_in(child, depth - 1)
    return found


def press(display, *keys):
    """Keys to the window that has the keyboard focus."""
    subprocess.run(["xdotool", "key", "--delay", "30", *keys],
                   env=dict(os.environ, DISPLAY=display), check=False, capture_output=True)


class Attached:
    """A process this test did not start (the program StartApp.sh started again)."""

    def __init__(self, pid):
        self.pid = pid

    def kill(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    def wait(self):
        base.wait_until(lambda: not os.path.exists(f"/proc/{self.pid}"), 5)


def windows_of(atspi, pid):
    """The shown top-level windows of process `pid` on the accessibility bus."""
    desktop = atspi.get_desktop(0)
    found = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None and window.get_state_set().contains(atspi.StateType.SHOWING):
                found.append(window)
    return found


def processes_of(exe):
    """Processes running the executable file `exe` (the test's copy: ours alone)."""
    pids = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            if os.readlink(f"/proc/{name}/exe") != exe:
                continue
            with open(f"/proc/{name}/stat") as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    continue  # ended; only its parent has not collected it
        except OSError:
            continue
        pids.append(int(name))
    return pids
