#!/usr/bin/python3
"""Compares the site planner's figures, as read from its window, with ovalith-calc's.

planner_figures.py GROUPS FIGURES WARNINGS JSON [--expect PATH=VALUE]...

GROUPS: the group list's rows (one line each, cells separated by tabs: name, cameras,
stream, per-camera kbit/s, total kbit/s, hours, event %, days, storage GB), the total row
last. FIGURES: the site figures' rows (label, value with its unit). WARNINGS: the text
shown under them, a warning a line. JSON: the output of `ovalith-calc --plan saved.csv
--json` for the saved plan. Every group's figures, the totals, every site figure and every
warning must be the same; each --expect (a dotted path into the JSON, such as
rows.1.cameras=17) says what the saved plan must hold. Prints one line per difference and
exits 1 when there is any.
"""
import argparse
import json
import sys

# The Windows window groups digits with a no-break space, which every Windows face shows
# (the language files may choose another separator; this run reads the English window),
# and puts the unit after the value. A thin space left in a figure is a difference.
GROUP_SEPARATOR = "\u00a0"
# Group list cells against the JSON row's keys.
GROUP_CELLS = [(0, "name"), (1, "cameras"), (3, "per_camera_kbps"), (4, "total_kbps"),
               (5, "hours"), (6, "event_pct"), (7, "days"), (8, "storage_gb")]
TOTAL_CELLS = [(4, "total_kbps"), (8, "storage_gb")]


def exact(value):
    """A JSON value as ovalith-calc wrote it: numbers keep their text, truth values as words."""
    if value is True:
        return "yes"
    if value is False:
        return "no"
    if value is None:
        return ""
    return str(value)


def same_number(shown, want):
    """The window's cell and the JSON's number are the same figure (24 and 24.0 are)."""
    if shown == want:
        return True
    try:
        return float(shown) == float(want)
    except ValueError:
        return False


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip("\n")]


def lookup(data, path):
    for part in path.split("."):
        data = data[int(part)] if isinstance(data, list) else data[part]
    return data


def compare(groups, figures, warnings, data, expectations):
    errors = []
    for path, want in expectations:
        try:
            got = exact(lookup(data, path))
        except (KeyError, IndexError, ValueError):
            got = "(missing)"
        if got != want:
            errors.append(f"the saved plan gives {path}={got}, not {want}")
    rows = data["rows"]
    if len(groups) != len(rows) + 1:
        errors.append(f"the window lists {len(groups)} rows, ovalith-calc {len(rows)} groups "
                      "and a total")
        return errors
    for i, row in enumerate(rows):
        for cell, key in GROUP_CELLS:
            shown, want = groups[i][cell] if cell < len(groups[i]) else "", exact(row[key])
            ok = shown == want if key == "name" else same_number(shown, want)
            if not ok:
                errors.append(f"group {i} ({row['name']}) {key}: window '{shown}', "
                              f"ovalith-calc '{want}'")
    total = groups[len(rows)]
    for cell, key in TOTAL_CELLS:
        shown, want = total[cell] if cell < len(total) else "", exact(data["total"][key])
        if not same_number(shown, want):
            errors.append(f"total {key}: window '{shown}', ovalith-calc '{want}'")
    # ovalith-calc's total has no camera count: the window's is the groups' sum.
    cameras = str(sum(int(row["cameras"]) for row in rows))
    if total[1] != cameras:
        errors.append(f"total cameras: window '{total[1]}', the groups of ovalith-calc {cameras}")
    # The window lists every site figure in ovalith-calc's order, the assumptions aside
    # (the option fields show them).
    site = data.get("site", {})
    wanted = [(f"{section}.{key}", exact(value)) for section, entries in site.items()
              if isinstance(entries, dict) and section != "assumptions"
              for key, value in entries.items()]
    if len(figures) != len(wanted):
        errors.append(f"the window shows {len(figures)} site figures, ovalith-calc "
                      f"{len(wanted)}: {[f[0] for f in figures]}")
    for shown_row, (key, want) in zip(figures, wanted):
        label = shown_row[0]
        shown = shown_row[1].replace(GROUP_SEPARATOR, "") if len(shown_row) > 1 else ""
        if shown != want and not shown.startswith(want + " "):
            errors.append(f"site figure {key} ('{label}'): window '{shown}', ovalith-calc '{want}'")
    wanted_warnings = site.get("warnings", [])
    if warnings != wanted_warnings:
        errors.append(f"warnings: window {warnings}, ovalith-calc {wanted_warnings}")
    return errors


def main():
    parser = argparse.ArgumentParser(description="the planner's figures against ovalith-calc's")
    parser.add_argument("groups")
    parser.add_argument("figures")
    parser.add_argument("warnings")
    parser.add_argument("json")
    parser.add_argument("--expect", action="append", default=[], metavar="PATH=VALUE")
    args = parser.parse_args()
    expectations = [tuple(e.split("=", 1)) for e in args.expect]
    with open(args.json, encoding="utf-8") as f:
        # Numbers as written, so 60.00 is compared as the text the window shows.
        data = json.load(f, parse_float=str, parse_int=str)
    with open(args.warnings, encoding="utf-8") as f:
        warnings = [line.rstrip("\r\n") for line in f if line.strip()]
    errors = compare(read_rows(args.groups), read_rows(args.figures), warnings, data,
                     expectations)
    for error in errors:
        print(error)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
