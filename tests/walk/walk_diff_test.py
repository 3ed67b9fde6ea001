#!/usr/bin/env python3
"""walk_diff.py against stand-in walkers whose traces are known: equal traces far longer
than a pipe holds pass (and never block), a walker that stops halfway or whose trace
differs at one step fails with that step named, a walker that exits non-zero fails."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# A stand-in walker: prints LINES trace lines (a start line, then one per action) and a
# checks count on stderr; DIFFER_AT changes that line's state; STATUS is its exit status.
WALKER = r'''
import sys
lines, differ_at, status = (int(v) for v in sys.argv[1:4])
out = sys.stdout
if lines:
    out.write("0\tstart\tfigures 1 2 3\n")
for i in range(1, lines):
    state = "changed" if i == differ_at else "figures %d" % (i % 97)
    out.write("%d\taction-%d\t%s | %s\n" % (i, i, state, "x" * 40))
sys.stderr.write("padding\n" * 20000 + "checks %d\n" % lines)
sys.exit(status)
'''


def run(first, second):
    with tempfile.TemporaryDirectory(prefix="ovalith-walk-diff-test-") as folder:
        walker = os.path.join(folder, "walker.py")
        with open(walker, "w") as f:
            f.write(WALKER)
        command = [sys.executable, os.path.join(HERE, "walk_diff.py"),
                   "--first", f"{sys.executable} {walker} {first}",
                   "--second", f"{sys.executable} {walker} {second}",
                   "--walks", "1", "--actions", "1"]
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=90)
        except subprocess.TimeoutExpired:
            return None, "walk_diff.py did not end within 90 s (blocked)"
        return done.returncode, done.stdout + done.stderr


CASES = [
    # (first walker, second walker, exit status, text the output must hold)
    ("50000 0 0", "50000 0 0", 0, "divergences 0, walks that broke a rule 0"),
    ("40 0 0", "20 0 0", 1, "(the walk ended here)"),
    ("10 0 0", "20000 0 0", 1, "the two differ after 9 actions"),
    ("300 123 0", "300 0 0", 1, "the two differ after 123 actions"),
    ("100 0 0", "100 0 3", 1, "the second walker: exit 3"),
    ("0 0 0", "0 0 0", 1, "a walker printed no trace"),
]


def main():
    failed = 0
    for first, second, status, text in CASES:
        got, output = run(first, second)
        if got != status or text not in output:
            failed += 1
            print(f"FAILED: walkers '{first}' and '{second}': exit {got} (want {status}), "
                  f"output lacks '{text}':\n{output[-2000:]}", file=sys.stderr)
    print(f"{len(CASES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
