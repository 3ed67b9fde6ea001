#!/usr/bin/env python3
"""The tree's include graph keeps its layers: every project include runs from a folder to
itself or to a folder below it; no header includes itself round a circle; and no two source
units (a header and its .cpp) use each other, directly or round a longer circle. Prints each
fault and exits 1; exits 0 when the graph is clean.

The dialog framework (ui/framework/) is one library behind one seam: its window, menu and
dialog classes refer to one another as the windows they stand for do, and its backend header
speaks their types, so circles of units inside it are its design; circles of files are not.

Usage: include_graph_test.py SOURCE_DIR
"""
import os
import re
import sys

# What each folder may include besides itself, lowest first. A folder not listed here (tests,
# benchmarks, fuzz targets) sits above everything. Ordered so that a longer prefix wins.
BELOW = {
    "core": [],
    "platform": ["core"],
    "settings": ["platform", "core"],
    "planning/text": ["core"],
    "planning/group": ["planning/text", "core"],
    "planning/site": ["planning/group", "planning/text", "core"],
    "planning/plan_file": ["planning/site", "planning/group", "planning/text", "core"],
    "planning/output": ["planning/plan_file", "planning/site", "planning/group",
                        "planning/text", "core"],
    "planning/report": ["planning/output", "planning/plan_file", "planning/site",
                        "planning/group", "planning/text", "core", "platform"],
    "planning/document": ["planning/report", "planning/output", "planning/plan_file",
                          "planning/site", "planning/group", "planning/text", "core",
                          "platform"],
    "measure": ["planning", "core", "platform"],
    "ui/framework": ["platform", "core"],
    "ui/res": ["ui/framework", "planning", "core"],
    "ui": ["ui/framework", "ui/res", "planning", "settings", "core", "platform"],
    "tools": ["measure", "planning", "settings", "core", "platform"],
}
SOURCE_FOLDERS = ["core", "platform", "settings", "planning", "measure", "ui", "tools"]
# Folders whose units may use each other round a circle (see above).
UNIT_CIRCLES_ALLOWED = ("ui/framework/",)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """The longest folder of BELOW that holds path (a path from the source root)."""
    best = None
    for folder in BELOW:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def may_include(source_folder, target_folder):
    if source_folder == target_folder:
        return True
    for allowed in BELOW[source_folder]:
        if target_folder == allowed or target_folder.startswith(allowed + "/"):
            return True
    return False


def circles(graph):
    """Each circle of graph (node -> nodes it points to) as a sorted list of its members."""
    found = []
    # Tarjan's strongly connected components, iteratively.
    index, low, on_stack, stack, order = {}, {}, set(), [], [0]
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = order[0]
        order[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = order[0]
                    order[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                circle = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    circle.append(member)
                    if member == node:
                        break
                if len(circle) > 1:
                    found.append(sorted(circle))
    return found


def main(root):
    faults = []
    units = {}  # unit (path without extension) -> set of units it includes
    headers = {}  # header -> headers it includes
    for top in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    text = f.read()
                source_folder = folder_of(path)
                if source_folder is None:
                    faults.append(f"{path}: in no layer this check knows")
                    continue
                unit = os.path.splitext(path)[0]
                edges = units.setdefault(unit, set())
                for included in INCLUDE.findall(text):
                    if not os.path.exists(os.path.join(root, included)):
                        continue  # a generated header or one beside a platform's sources
                    target_folder = folder_of(included)
                    if target_folder is None:
                        faults.append(f"{path} includes {included}, above every layer")
                    elif not may_include(source_folder, target_folder):
                        faults.append(f"{path} includes {included}: "
                                      f"{source_folder}/ may not include {target_folder}/")
                    if path.endswith(".h"):
                        headers.setdefault(path, set()).add(included)
                    target = os.path.splitext(included)[0]
                    if target != unit and not (unit.startswith(UNIT_CIRCLES_ALLOWED)
                                               and target.startswith(UNIT_CIRCLES_ALLOWED)):
                        edges.add(target)

    for circle in circles(headers):
        faults.append("headers in a circle: " + " <-> ".join(circle))
    for circle in circles(units):
        faults.append("units in a circle: " + " <-> ".join(circle))

    if os.path.isdir(os.path.join(root, "planning", "measure")):
        faults.append("planning/measure/: measuring belongs above planning, not inside it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
