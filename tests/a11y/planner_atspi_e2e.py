#!/usr/bin/python3
"""The site planner end to end, read as a screen reader reads it.

planner_atspi_e2e.py PROGRAM-FOLDER PLAN: copies the program, ovalith-calc and
the language files into a temporary folder with a copy of PLAN, starts
`Ovalith --planner plan.csv` on a private Xvfb display in a private D-Bus
session with the AT-SPI bus, and through the accessibility bus checks that
every field is labelled, that the group list announces its column headings
and the selected group; then, with the keyboard alone, changes a group's
camera count and two site options and saves (Alt+S). The saved file, given to
`ovalith-calc --plan saved.csv --json`, must give exactly the figures the
window shows. A second start with Chinese chosen in Config.ini shows the
planner's labels and headings in Chinese.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_e2e as base  # noqa: E402  (the calculator's test: display, bus, tools)

HEADINGS = ["Name", "Cameras", "Stream", "Per camera kbit/s", "Total kbit/s", "Hours a day",
            "Event %", "Days", "Storage GB"]
CHINESE_HEADINGS = ["名称", "摄像机数量"]
# Labels that must each name exactly one field of the form or the site options.
LABELS = ["Name", "Cameras", "Encoding", "Video standard", "Resolution", "Image quality",
          "Frame rate (fps)", "GOP", "Measured kbit/s", "Sub stream kbit/s", "Audio kbit/s",
          "Hours a day", "Event share %", "Recording days", "RAID level", "Size of one disk"]
CHINESE_LABELS = ["摄像机数量", "RAID 级别"]
THIN_SPACE = "\u2009"


class Planner(base.Session):
    """Ovalith --planner PLAN on the display."""

    def __init__(self, folder, display, plan):
        from gi.repository import Atspi

        self.atspi = Atspi
        self.display = display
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
        env = dict(os.environ, DISPLAY=self.display)
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], env=env, check=False,
                       capture_output=True)

    def type_into(self, label, text):
        control = self.field(label)
        self.atspi.Component.grab_focus(control)
        if not base.wait_until(lambda: self.focused() == control, 5):
            base.fail(f"the field {label!r} did not take the focus")
        self.keys("ctrl+a", "BackSpace")
        env = dict(os.environ, DISPLAY=self.display)
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=env, check=False,
                       capture_output=True)
        if not base.wait_until(lambda: self.value(control) == text, 5):
            base.fail(f"typing {text!r} into {label!r} left {self.value(control)!r}")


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


def run(folder, display, errors):
    plan = os.path.join(folder, "plan.csv")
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
        compare_with_calc(planner, tables, os.path.join(folder, "ovalith-calc"), plan, errors)
    finally:
        planner.close()


def run_chinese(folder, display, errors):
    with open(os.path.join(folder, "Config.ini"), "w") as config:
        config.write("[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n")
    planner = Planner(folder, display, os.path.join(folder, "plan.csv"))
    try:
        tables = planner.tables()
        headings = planner.headings(tables[0]) if tables else []
        for heading in CHINESE_HEADINGS:
            if heading not in headings:
                errors.append(f"after choosing Chinese, no heading {heading}: {headings}")
        labels = [name for name, _, _, _ in planner.labelled()]
        for label in CHINESE_LABELS:
            if label not in labels:
                errors.append(f"after choosing Chinese, no field labelled {label}: {labels}")
    finally:
        planner.close()


def main():
    if len(sys.argv) != 3:
        base.fail("usage: planner_atspi_e2e.py PROGRAM-FOLDER PLAN")
    base.check_tools()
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
    for name in ("Ovalith", "ovalith-calc", "English.lang", "SimpChinese.lang"):
        shutil.copy2(os.path.join(sys.argv[1], name), folder)
    shutil.copy2(sys.argv[2], os.path.join(folder, "plan.csv"))
    server, display = base.start_xvfb(work)
    launcher = subprocess.Popen([base.LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
    errors = []
    try:
        run(folder, display, errors)
        run_chinese(folder, display, errors)
    finally:
        os.killpg(launcher.pid, signal.SIGKILL)
        launcher.wait()
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    for error in errors:
        print(error)
    print("FAILED" if errors else
          "passed: the planner's labels, headings and figures read through AT-SPI agree with "
          "ovalith-calc")
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
