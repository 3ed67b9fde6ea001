#!/usr/bin/env python3
"""Runs the same random walks over the calculator on two window systems and
compares what they show after every action.

Each walker (ovalith_dialog_walk, built for Qt and for Win32) checks the
dialog's rules itself; this script adds the comparison. With --planner the
walks are over the site planner window instead (the walkers' --planner). At the first step where
the two traces differ it prints the seed, both lines, and the shortest action
sequence that still makes them differ (found by replaying shorter sequences on
both). Prints the totals: actions run, rules checked, divergences found.
Exits 1 when a walk broke a rule or the two differed, 2 on bad usage.
"""

import argparse
import itertools
import os
import re
import shlex
import subprocess
import sys
import tempfile
import threading


def run(command, args, folder, name):
    """Runs a walker to its end with its output in files, never a pipe: a walker that
    writes more than the other can never block on a full pipe while its peer is read."""
    with open(os.path.join(folder, name + ".out"), "wb") as out, \
            open(os.path.join(folder, name + ".err"), "wb") as err:
        status = subprocess.run(command + args, stdout=out, stderr=err,
                                stdin=subprocess.DEVNULL).returncode
    with open(os.path.join(folder, name + ".out"), "rb") as out:
        trace = [raw.decode("utf-8", "replace").rstrip("\r\n") for raw in out]
    with open(os.path.join(folder, name + ".err"), "rb") as err:
        text = err.read().decode("utf-8", "replace")
    checks = sum(int(n) for n in re.findall(r"checks (\d+)", text))
    return status, trace, text, checks


ENDED = "(the walk ended here)"


def compare(first, second, args):
    """Runs both walkers with `args` and compares their traces line by line, to the end
    of the longer: a walker that stops early differs at the step where it stopped.

    Returns (steps, checks, difference, failures): difference is None or the
    pair of differing lines with the actions given up to them."""
    with tempfile.TemporaryDirectory(prefix="ovalith-walk-diff-") as folder:
        results = {}
        threads = [threading.Thread(target=lambda n=n, c=c: results.__setitem__(
                       n, run(c, args + ["--trace"], folder, n)))
                   for n, c in (("first", first), ("second", second))]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    (sa, ta, ea, ca), (sb, tb, eb, cb) = results["first"], results["second"]
    actions, difference, steps = [], None, 0
    for la, lb in itertools.zip_longest(ta, tb, fillvalue=ENDED):
        steps += 1
        parts = la.split("\t")
        if len(parts) > 1 and parts[1] != "start":
            actions.append(parts[1])
        if la != lb:
            difference = (la, lb, actions)
            break
    failures = []
    if not ta or not tb:
        failures.append("a walker printed no trace")
    if difference is None:
        for status, err, name in ((sa, ea, "first"), (sb, eb, "second")):
            if status != 0:
                failures.append(f"the {name} walker: exit {status}\n{err}")
    return steps, ca + cb, difference, failures


def differing(line, other):
    """The step and action of a trace line, and its fields that the other line lacks."""
    parts, others = line.split("\t"), other.split("\t")
    head = "\t".join(parts[:2])
    if line == ENDED or other == ENDED or len(parts) < 3 or len(others) < 3:
        return line
    # The planner's lines join their parts with " | "; the calculator's with spaces.
    sep = " | " if " | " in parts[2] else " "
    theirs = set(others[2].split(sep))
    return head + "\t" + sep.join(f for f in parts[2].split(sep) if f not in theirs)


def diverges(first, second, actions, mode):
    with tempfile.NamedTemporaryFile("w", suffix=".walk", delete=False) as f:
        f.write("\n".join(actions) + "\n")
        path = f.name
    try:
        _, _, difference, _ = compare(first, second, mode + ["--replay", path])
        return difference is not None
    finally:
        os.unlink(path)


def shrink(first, second, actions, mode):
    """The shortest sequence found that still makes the two differ (ddmin)."""
    n = 2
    while len(actions) >= 2:
        size = max(1, len(actions) // n)
        chunks = [actions[i:i + size] for i in range(0, len(actions), size)]
        for i in range(len(chunks)):
            rest = [a for j, c in enumerate(chunks) if j != i for a in c]
            if rest and diverges(first, second, rest, mode):
                actions, n = rest, max(n - 1, 2)
                break
        else:
            if n >= len(actions):
                break
            n = min(len(actions), n * 2)
    return actions


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--first", required=True, help="walker command, e.g. build/tests/ovalith_dialog_walk")
    parser.add_argument("--second", required=True, help='walker command, e.g. "wine build-win/tests/ovalith_dialog_walk.exe"')
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--walks", type=int, default=1)
    parser.add_argument("--actions", type=int, default=500)
    parser.add_argument("--planner", action="store_true",
                        help="walk the site planner window instead of the calculator")
    opts = parser.parse_args()
    first, second = shlex.split(opts.first), shlex.split(opts.second)
    mode = ["--planner"] if opts.planner else []

    total_actions = total_checks = divergences = broken = 0
    for seed in range(opts.seed, opts.seed + opts.walks):
        steps, checks, difference, failures = compare(
            first, second, mode + ["--seed", str(seed), "--actions", str(opts.actions)])
        total_actions += max(0, steps - 1)
        total_checks += checks
        for f in failures:
            broken += 1
            print(f"seed {seed}: {f}", file=sys.stderr)
        done = seed - opts.seed + 1
        if opts.walks >= 20 and done % 10 == 0:
            print(f"... {done} of {opts.walks} walks, {total_actions} actions, "
                  f"{divergences} divergences", file=sys.stderr, flush=True)
        if difference is None:
            continue
        divergences += 1
        la, lb, actions = difference
        print(f"seed {seed}: the two differ after {len(actions)} actions", file=sys.stderr)
        print(f"  first:  {differing(la, lb)}\n  second: {differing(lb, la)}", file=sys.stderr)
        shortest = shrink(first, second, actions, mode)
        print(f"  shortest sequence that still differs ({len(shortest)} actions):", file=sys.stderr)
        for a in shortest:
            print(f"    {a}", file=sys.stderr)
    print(f"walks {opts.walks}, actions {total_actions}, rules checked {total_checks}, "
          f"divergences {divergences}, walks that broke a rule {broken}")
    return 1 if divergences or broken else 0


if __name__ == "__main__":
    sys.exit(main())
