#!/usr/bin/python3
"""The calculator as a screen reader meets it on Linux.

atspi_e2e.py PROGRAM-FOLDER: copies the program with its language files into a
temporary folder, starts it on a private Xvfb display in a private D-Bus
session with the AT-SPI bus, and reads the real window through the
accessibility bus: every visible list and field is labelled by the label
before it (labelled-by and label-for relations), shows its value, and Tab
visits them in the dialog's order. A second start with Chinese chosen in
Config.ini shows that the labels follow the language.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# Label, role, start-up value, in the dialog's Tab order; the results are
# not Tab stops (they are disabled), so they come last.
ENGLISH = [
    ("Encoding", "combo box", "H.264"),
    ("Resolution", "combo box", "CIF(352x288)"),
    ("Image quality", "combo box", "Normal"),
    ("Number of cameras", "combo box", "1"),
    ("Frame rate (fps)", "combo box", "25"),
    ("Recording days", "text", "7"),
    ("Video standard", "combo box", "PAL"),
    ("Language", "combo box", "English"),
    ("Total bandwidth", "text", "384"),
    ("Per camera", "text", "384"),
    ("Storage needed", "text", "29"),
]
TAB_STOPS = 8
CHINESE_LABELS = ["编码方式", "分辨率"]


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def check_tools():
    for tool in ("Xvfb", "dbus-run-session", "xdotool"):
        if shutil.which(tool) is None:
            fail(f"cannot run: {tool} is not installed (scripts/deps.sh installs it)")
    if not os.access(LAUNCHER, os.X_OK):
        fail(f"cannot run: {LAUNCHER} is missing (package at-spi2-core)")
    try:
        import gi

        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        fail("cannot run: the AT-SPI client library is missing (packages python3-gi, gir1.2-atspi-2.0)")


def start_xvfb(work):
    path = os.path.join(work, "display")
    with open(path, "w") as out:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "1600x1024x24", "-nolisten", "tcp", "-noreset"],
            stdout=out, stderr=subprocess.DEVNULL)
    for _ in range(100):
        with open(path) as f:
            number = f.read().strip()
        if number:
            return server, ":" + number
        time.sleep(0.1)
    server.kill()
    fail("Xvfb did not start")


class Session:
    """The program running on the display, reachable through the AT-SPI bus."""

    def __init__(self, folder, display):
        from gi.repository import Atspi

        self.atspi = Atspi
        self.display = display
        env = dict(os.environ, DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=os.path.join(folder, "config"))
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen([os.path.join(folder, "Ovalith")], env=env,
                                        stderr=subprocess.DEVNULL)
        self.dialog = self.wait_for_dialog()

    def wait_for_dialog(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            desktop = self.atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is None or app.get_process_id() != self.process.pid:
                    continue
                for j in range(app.get_child_count()):
                    window = app.get_child_at_index(j)
                    if window.get_role_name() == "dialog" and self.showing(window):
                        return window
            time.sleep(0.2)
        self.close()
        fail("the Ovalith window did not appear on the accessibility bus")

    def showing(self, acc):
        return acc.get_state_set().contains(self.atspi.StateType.SHOWING)

    def controls(self):
        """The dialog's visible children, in the order the bus gives them."""
        kids = [self.dialog.get_child_at_index(i) for i in range(self.dialog.get_child_count())]
        return [k for k in kids if self.showing(k)]

    def value(self, acc):
        if acc.get_role_name() == "combo box":
            return acc.get_name()  # AT-SPI names a list by its current entry
        return self.atspi.Text.get_text(acc, 0, self.atspi.Text.get_character_count(acc))

    def related(self, acc, relation):
        for rel in acc.get_relation_set():
            if rel.get_relation_type() == relation:
                return [rel.get_target(i) for i in range(rel.get_n_targets())]
        return []

    def labelled(self):
        """(label text, role, value, control) of every list and field."""
        found = []
        for control in self.controls():
            if control.get_role_name() not in ("combo box", "text"):
                continue
            labels = self.related(control, self.atspi.RelationType.LABELLED_BY)
            label = labels[0].get_name() if len(labels) == 1 else f"<{len(labels)} labels>"
            back = [self.related(l, self.atspi.RelationType.LABEL_FOR) for l in labels]
            if len(labels) == 1 and not any(t == control for t in back[0]):
                label += " <no label-for back>"
            found.append((label, control.get_role_name(), self.value(control), control))
        return found

    def focused(self):
        for control in self.controls():
            if control.get_state_set().contains(self.atspi.StateType.FOCUSED):
                return control
        return None

    def tab(self):
        env = dict(os.environ, DISPLAY=self.display)
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                  str(self.process.pid)], env=env, capture_output=True, text=True)
        window = windows.stdout.split()[0] if windows.stdout.split() else ""
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Tab"], env=env,
                       check=False, capture_output=True)

    def close(self):
        self.process.kill()
        self.process.wait()


def wait_until(condition, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    return condition()


def check_english(session, errors):
    found = session.labelled()
    got = [(label, role, value) for label, role, value, _ in found]
    if sorted(got) != sorted(ENGLISH):
        errors.append(f"lists and fields (label, role, value):\n  got      {got}\n  expected {ENGLISH}")
    order = []
    wait_until(session.focused)
    for _ in range(TAB_STOPS + 1):
        focus = session.focused()
        order.append(next((label for label, _, _, c in found if c == focus), repr(focus)))
        previous = focus
        session.tab()
        wait_until(lambda: session.focused() not in (None, previous), 5)
    expected = [label for label, _, _ in ENGLISH[:TAB_STOPS]] + [ENGLISH[0][0]]
    if order != expected:
        errors.append(f"focus order:\n  got      {order}\n  expected {expected}")


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_e2e.py PROGRAM-FOLDER")
    check_tools()
    if os.environ.get("OVALITH_ATSPI_SESSION") != "1":
        # A private session bus: the AT-SPI bus launcher and registry of this
        # test are nobody else's, and end with it.
        # Its output goes through a file: a bus service that outlives the
        # session for a moment must not hold the caller's pipe open.
        env = dict(os.environ, OVALITH_ATSPI_SESSION="1")
        with tempfile.TemporaryFile(mode="w+") as log:
            code = subprocess.run(["dbus-run-session", "--", sys.executable, __file__, sys.argv[1]],
                                  env=env, stdout=log, stderr=subprocess.STDOUT).returncode
            log.seek(0)
            sys.stdout.write(log.read())
        sys.exit(code)
    work = tempfile.mkdtemp(prefix="ovalith-a11y-")
    folder = os.path.join(work, "app")
    os.mkdir(folder)
    for name in ("Ovalith", "English.lang", "SimpChinese.lang", "StartApp.sh"):
        shutil.copy2(os.path.join(sys.argv[1], name), folder)
    server, display = start_xvfb(work)
    # The launcher starts the accessibility bus and its registry in its own
    # process group, ended as a whole.
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
    errors = []
    try:
        session = Session(folder, display)
        try:
            check_english(session, errors)
        finally:
            session.close()
        with open(os.path.join(folder, "Config.ini"), "w") as config:
            config.write("[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n")
        session = Session(folder, display)
        try:
            labels = [label for label, _, _, _ in session.labelled()]
            for label in CHINESE_LABELS:
                if label not in labels:
                    errors.append(f"after choosing Chinese, no list labelled {label}: {labels}")
        finally:
            session.close()
    finally:
        os.killpg(launcher.pid, signal.SIGKILL)
        launcher.wait()
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    for error in errors:
        print(error)
    print("FAILED" if errors else "passed: labels, values and focus order read through AT-SPI")
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
