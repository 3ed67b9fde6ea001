#!/usr/bin/python3
"""The site planner end to end, read as a screen reader reads it.

planner_atspi_e2e.py PROGRAM-FOLDER PLAN [GRAB-WINDOW]: copies the program,
ovalith-calc, the language files and StartApp.sh into a temporary folder with a
copy of PLAN, and runs it on a private Xvfb display in a private D-Bus session
with the AT-SPI bus.

English: `Ovalith --planner plan.csv`; through the accessibility bus every
field is labelled and the group list announces its column headings and the
selected group; then, with the keyboard alone, a group's camera count and two
site options change and Alt+S saves. The saved file, given to
`ovalith-calc --plan plan.csv --json`, must give exactly the figures the window
shows. Write report... (Alt+R, a file name typed into the file dialog, No to
the browser) must write the bytes of `ovalith-calc --plan plan.csv --lang
English --report`.

Chinese, as a user gets it: the calculator is started, its language list is
moved to Chinese with the keyboard, it exits with 16 and StartApp.sh starts it
again; under a real window manager (openbox), which keeps Alt+Space for its
own menu, the calculator's shortcut Ctrl+P (shown beside Site planner... in its
right-click menu) opens the site planner, which shows Chinese headings and labels, opens the saved plan (Alt+O and the file dialog) and
writes the bytes of `ovalith-calc ... --lang SimpChinese --report`.

With OVALITH_SCREENSHOT_DIR set, GRAB-WINDOW saves the planner in English and
in Chinese there (planner-en.png, planner-zh.png).
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_e2e as base  # noqa: E402  (the calculator's test: display, bus, tools)
import x_desktop as desk  # noqa: E402  (X windows, keys and processes)

HEADINGS = ["Name", "Cameras", "Stream", "Per camera kbit/s", "Total kbit/s", "Hours a day",
            "Event %", "Days", "Storage GB"]
CHINESE_HEADINGS = ["名称", "摄像机数量"]
# Labels that must each name exactly one field of the form or the site options.
LABELS = ["Name", "Cameras", "Encoding", "Video standard", "Resolution", "Image quality",
          "Frame rate (fps)", "GOP", "Measured kbit/s", "Sub stream kbit/s", "Audio kbit/s",
          "Hours a day", "Event share %", "Recording days", "RAID level", "Size of one disk"]
CHINESE_LABELS = ["摄像机数量", "RAID 级别"]
CHINESE_TITLE = "站点规划"
THIN_SPACE = "\u2009"
SHOT_SIZE = (1300, 660)  # the planner's screenshots: room for the lists to grow


class Planner(base.Session):
    """The planner window on the display: started as `Ovalith --planner PLAN`, or
    opened by the process `pid` (over its calculator) with its window found."""

    def __init__(self, folder, display, plan=None, pid=None, window=None):
        from gi.repository import Atspi

        self.atspi = Atspi
        self.display = display
        if pid is not None:
            self.process = desk.Attached(pid)
            self.dialog = window
            return
        env = dict(os.environ, DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=os.path.join(folder, "config"))
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen([os.path.join(folder, "Ovalith"), "--planner", plan],
                                        env=env, stderr=subprocess.DEVNULL)
        self.dialog = self.wait_for_dialog()

    def tables(self):
        return [c for c in self.controls() if c.get_role_name() in ("tree", "tree table", "table")]

    def headings(self, table):
        return [self.atspi.Table.get_column_header(table, c).get_name()
                for c in range(self.atspi.Table.get_n_columns(table))]

    def cell(self, table, row, column):
        return self.atspi.Table.get_accessible_at(table, row, column).get_name()

    def rows(self, table):
        return [[self.cell(table, r, c) for c in range(self.atspi.Table.get_n_columns(table))]
                for r in range(self.atspi.Table.get_n_rows(table))]

    def field(self, label):
        for name, _, _, control in self.labelled():
            if name == label:
                return control
        base.fail(f"no field labelled {label!r}")

    def keys(self, *keys):
        desk.press(self.display, *keys)

    def type_text(self, text):
        env = dict(os.environ, DISPLAY=self.display)
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=env, check=False,
                       capture_output=True)

    def type_into(self, label, text):
        control = self.field(label)
        self.atspi.Component.grab_focus(control)
        if not base.wait_until(lambda: self.focused() == control, 5):
            base.fail(f"the field {label!r} did not take the focus")
        self.keys("ctrl+a", "BackSpace")
        self.type_text(text)
        if not base.wait_until(lambda: self.value(control) == text, 5):
            base.fail(f"typing {text!r} into {label!r} left {self.value(control)!r}")

    def windows(self):
        """The process's windows that are shown, the planner's among them."""
        return desk.windows_of(self.atspi, self.process.pid)

    def file_dialog(self, keys, path):
        """Presses `keys` (Open... or Write report...) and answers the file dialog that
        comes with `path`, typed over the name it proposes; true when it closed."""
        before = self.windows()
        desk.x_window(self.display, self.process.pid, self.dialog.get_name())
        self.keys(keys)
        dialog = base.wait_until(lambda: next(iter(set(self.windows()) - set(before)), None), 10)
        if dialog is None:
            return False
        # The dialog starts in its file-name field, the proposed name selected.
        self.keys("ctrl+a", "BackSpace")
        self.type_text(path)
        self.keys("Return")
        return base.wait_until(lambda: dialog not in self.windows(), 10)

    def write_report(self, path, errors):
        """Write report... to `path` by keyboard, No to the browser; true when written."""
        before = self.windows()
        if not self.file_dialog("alt+r", path):
            errors.append("Write report... (Alt+R) gave no file dialog, or it stayed open")
            return False
        # The report is written first, then the question about the browser comes.
        question = base.wait_until(lambda: next(iter(set(self.windows()) - set(before)), None), 10)
        if question is None or not os.path.exists(path):
            errors.append(f"after the file dialog: question {question}, report written "
                          f"{os.path.exists(path)}")
            return False
        if not any(path in text for text in desk.texts_in(question)):
            errors.append(f"the question after the report does not name it: {desk.texts_in(question)}")
        self.keys("n")
        if not base.wait_until(lambda: question not in self.windows(), 10):
            errors.append("the question whether to open the report did not take No (n)")
            return False
        return True

    def screenshot(self, grab, name):
        """Saves the planner, made larger than its least size, as `name` in the folder
        OVALITH_SCREENSHOT_DIR names (when set); returns what went wrong, or None."""
        folder = os.environ.get("OVALITH_SCREENSHOT_DIR")
        if not folder:
            return None
        window = desk.x_window(self.display, self.process.pid, self.dialog.get_name())
        if not window or not grab:
            return f"screenshot {name}: no window ({window!r}) or no GRAB-WINDOW ({grab!r})"
        env = dict(os.environ, DISPLAY=self.display)
        # Wholly on the screen, which is what is grabbed.
        subprocess.run(["xdotool", "windowmove", "--sync", window, "0", "0", "windowsize",
                        "--sync", window, str(SHOT_SIZE[0]), str(SHOT_SIZE[1])], env=env,
                       capture_output=True, timeout=15)
        size = lambda: self.atspi.Component.get_size(self.dialog)  # noqa: E731
        if not base.wait_until(lambda: (size().x, size().y) == SHOT_SIZE, 10):
            return f"screenshot {name}: the window did not take the size {SHOT_SIZE}"
        time.sleep(1.5)  # let it lay out and paint
        os.makedirs(folder, exist_ok=True)
        out = subprocess.run([grab, window, os.path.join(folder, name)], env=env,
                             capture_output=True, text=True, timeout=30)
        return None if out.returncode == 0 else f"screenshot {name}: {out.stderr.strip()}"


def plain(text):
    """A figure as the window shows it, without its digit grouping and unit."""
    return text.replace(THIN_SPACE, "").split(" ")[0]


def check_window(planner, errors):
    tables = planner.tables()
    if len(tables) != 2:
        errors.append(f"expected the group list and the site figures, found {len(tables)} tables")
        return None
    groups = tables[0]
    if planner.headings(groups) != HEADINGS:
        errors.append(f"group list headings:\n  got      {planner.headings(groups)}\n"
                      f"  expected {HEADINGS}")
    labels = [name for name, _, _, _ in planner.labelled()]
    for label in LABELS:
        if labels.count(label) != 1:
            errors.append(f"{labels.count(label)} fields labelled {label!r}")
    unlabelled = [name for name in labels if name.startswith("<")]
    if unlabelled:
        errors.append(f"fields without exactly one label: {unlabelled}")
    # The selected group is announced: its row's cells are selected, the first group's.
    selected = [planner.cell(groups, r, 0) for r in range(planner.atspi.Table.get_n_rows(groups))
                if planner.atspi.Table.is_row_selected(groups, r)]
    if selected != ["Entrance"]:
        errors.append(f"selected group: {selected}, expected ['Entrance']")
    return tables


def compare_with_calc(planner, tables, calc, saved, errors):
    out = subprocess.run([calc, "--plan", saved, "--json"], capture_output=True, text=True)
    if out.returncode != 0:
        errors.append(f"ovalith-calc refused the saved plan: {out.stderr.strip()}")
        return
    data = json.loads(out.stdout)
    if data["rows"][0]["cameras"] != 20 or "site" not in data:
        errors.append(f"the saved plan lacks the edits: {data['rows'][0]}, site: {'site' in data}")
        return
    rows = planner.rows(tables[0])
    for i, group in enumerate(data["rows"]):
        shown = rows[i]
        want = [group["name"], str(group["cameras"]), str(group["per_camera_kbps"]),
                str(group["total_kbps"]), str(group["storage_gb"])]
        got = [shown[0], shown[1], shown[3], shown[4], shown[8]]
        if got != want:
            errors.append(f"group {i}: the window shows {got}, ovalith-calc {want}")
    total = rows[len(data["rows"])]
    if [total[4], total[8]] != [str(data["total"]["total_kbps"]), str(data["total"]["storage_gb"])]:
        errors.append(f"total row {total} against {data['total']}")
    figures = {row[0]: plain(row[1]) for row in planner.rows(tables[1])}
    site = data["site"]
    for label, want in (("Needed, rounded up", site["storage"]["needed_gb"]),
                        ("Disks, hot spares included", site["array"]["disks"])):
        if figures.get(label) != str(want):
            errors.append(f"site figure {label!r}: window {figures.get(label)!r}, ovalith-calc {want}")


def compare_report(calc, plan, written, lang, errors):
    """The report the window wrote against ovalith-calc's for the same plan file (named by
    the same path, which the page quotes) in the same language: the same bytes."""
    expected = written + ".calc.html"
    out = subprocess.run([calc, "--plan", plan, "--lang", lang, "--report", expected],
                         capture_output=True, text=True)
    if out.returncode != 0:
        errors.append(f"ovalith-calc --report refused: {out.stderr.strip()}")
        return
    with open(written, "rb") as got, open(expected, "rb") as want:
        got, want = got.read(), want.read()
    if got != want:
        at = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b),
                  min(len(got), len(want)))
        errors.append(f"the {lang} report differs from ovalith-calc's at byte {at}:\n"
                      f"  window      {got[max(0, at - 40):at + 40]!r}\n"
                      f"  ovalith-calc {want[max(0, at - 40):at + 40]!r}")


def run(folder, display, grab, errors):
    plan = os.path.join(folder, "plan.csv")
    calc = os.path.join(folder, "ovalith-calc")
    planner = Planner(folder, display, plan)
    try:
        tables = check_window(planner, errors)
        if tables is None:
            return
        before = os.stat(plan).st_mtime_ns
        planner.type_into("Cameras", "20")
        planner.type_into("RAID level", "5")
        planner.type_into("Size of one disk", "8")
        planner.keys("alt+s")
        if not base.wait_until(lambda: os.stat(plan).st_mtime_ns != before, 10):
            errors.append("Alt+S did not save the plan")
            return
        compare_with_calc(planner, tables, calc, plan, errors)
        report = os.path.join(folder, "report-en.html")
        if planner.write_report(report, errors):
            # No Config.ini: the calculator's language, and so the report's, is English.lang.
            compare_report(calc, plan, report, "English", errors)
        shot = planner.screenshot(grab, "planner-en.png")
        if shot:
            errors.append(shot)
    finally:
        planner.close()


def switch_to_chinese(folder, display, errors):
    """The calculator's language list moved to Chinese by keyboard; returns the process
    StartApp.sh started again, or None."""
    exe = os.path.join(folder, "Ovalith")
    calc = base.Session(folder, display)
    language = next((c for name, _, _, c in calc.labelled() if name == "Language"), None)
    if language is None:
        calc.close()
        errors.append("the calculator has no list labelled 'Language'")
        return None
    # Tab moves the focus to the list (the accessibility bus cannot focus a list); keys
    # sent before the window takes them are lost, so each is sent until it has acted.
    for _ in range(20):
        if calc.focused() == language:
            break
        previous = calc.focused()
        calc.tab()
        base.wait_until(lambda: calc.focused() not in (None, previous), 1)
    status = None
    for _ in range(10):
        desk.x_window(display, calc.process.pid)
        # Chinese is the list's last entry: a second Down does nothing.
        desk.press(display, "Down")
        try:
            status = calc.process.wait(timeout=1)
            break
        except subprocess.TimeoutExpired:
            pass
    if status is None:
        calc.close()
        errors.append("choosing Chinese in the language list did not end the calculator")
        return None
    if status != 16:
        errors.append(f"the language switch exited with {status}, not 16")
    again = base.wait_until(
        lambda: [p for p in desk.processes_of(exe) if p != calc.process.pid], 15)
    if not again:
        errors.append("StartApp.sh did not start the calculator again")
        return None
    return again[0]


def open_by_shortcut(folder, display, pid, errors):
    """Opens the planner from the calculator by its shortcut, Ctrl+P, as a desktop user does
    under a window manager, which keeps Alt+Space and the title bar's menu for its own;
    returns it, or None."""
    from gi.repository import Atspi

    if not base.wait_until(lambda: any(w.get_role_name() == "dialog"
                                       for w in desk.windows_of(Atspi, pid)), 30):
        errors.append("the calculator started again shows no window on the accessibility bus")
        return None
    planner = lambda: next((w for w in desk.windows_of(Atspi, pid)  # noqa: E731
                            if w.get_name().endswith(CHINESE_TITLE)), None)
    window = None
    # Keys sent before the window takes them are lost: sent until the planner shows.
    for _ in range(10):
        desk.x_window(display, pid)
        desk.press(display, "ctrl+p")
        window = base.wait_until(planner, 3)
        if window is not None:
            break
    if window is None:
        errors.append(f"Ctrl+P on the calculator showed no window titled '... - {CHINESE_TITLE}'")
        return None
    return Planner(folder, display, pid=pid, window=window)


def run_chinese(folder, display, grab, errors):
    # From here on under a real window manager, where a desktop user meets the calculator.
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=display),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    pid = None
    planner = None
    try:
        pid = switch_to_chinese(folder, display, errors)
        if pid is None:
            return
        planner = open_by_shortcut(folder, display, pid, errors)
        if planner is None:
            return
        tables = planner.tables()
        headings = planner.headings(tables[0]) if tables else []
        for heading in CHINESE_HEADINGS:
            if heading not in headings:
                errors.append(f"after choosing Chinese, no heading {heading}: {headings}")
        labels = [name for name, _, _, _ in planner.labelled()]
        for label in CHINESE_LABELS:
            if label not in labels:
                errors.append(f"after choosing Chinese, no field labelled {label}: {labels}")
        # The plan the English part saved, opened through the file dialog.
        plan = os.path.join(folder, "plan.csv")
        if not planner.file_dialog("alt+o", plan) or not base.wait_until(
                lambda: planner.dialog.get_name() == f"plan.csv - {CHINESE_TITLE}", 10):
            errors.append(f"Open... (Alt+O) did not open {plan}: {planner.dialog.get_name()!r}")
            return
        shot = planner.screenshot(grab, "planner-zh.png")
        if shot:
            errors.append(shot)
        report = os.path.join(folder, "report-zh.html")
        if planner.write_report(report, errors):
            compare_report(os.path.join(folder, "ovalith-calc"), plan, report, "SimpChinese",
                           errors)
    finally:
        # The restarted calculator (and the planner over it) is no child of this test.
        if pid is not None:
            desk.Attached(pid).kill()
        manager.kill()
        manager.wait()


def main():
    if len(sys.argv) not in (3, 4):
        base.fail("usage: planner_atspi_e2e.py PROGRAM-FOLDER PLAN [GRAB-WINDOW]")
    base.check_tools()
    if shutil.which("openbox") is None:
        base.fail("cannot run: openbox is not installed (scripts/deps.sh installs it)")
    if os.environ.get("OVALITH_ATSPI_SESSION") != "1":
        env = dict(os.environ, OVALITH_ATSPI_SESSION="1")
        with tempfile.TemporaryFile(mode="w+") as log:
            code = subprocess.run(["dbus-run-session", "--", sys.executable, __file__, *sys.argv[1:]],
                                  env=env, stdout=log, stderr=subprocess.STDOUT).returncode
            log.seek(0)
            sys.stdout.write(log.read())
        sys.exit(code)
    work = tempfile.mkdtemp(prefix="ovalith-planner-")
    folder = os.path.join(work, "app")
    os.mkdir(folder)
    for name in ("Ovalith", "ovalith-calc", "English.lang", "SimpChinese.lang", "StartApp.sh"):
        shutil.copy2(os.path.join(sys.argv[1], name), folder)
    shutil.copy2(sys.argv[2], os.path.join(folder, "plan.csv"))
    server, display = base.start_xvfb(work)
    launcher = subprocess.Popen([base.LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
    errors = []
    try:
        grab = sys.argv[3] if len(sys.argv) > 3 else None
        run(folder, display, grab, errors)
        run_chinese(folder, display, grab, errors)
    finally:
        os.killpg(launcher.pid, signal.SIGKILL)
        launcher.wait()
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    for error in errors:
        print(error)
    print("FAILED" if errors else
          "passed: the planner's labels, headings, figures and reports, in English and after "
          "the calculator's switch to Chinese, agree with ovalith-calc")
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
