#!/usr/bin/env python3
"""Writes scripts/startup.order: the functions one round trip of the shell runs
(start, paint the menu of the benchmarks, Enter, write mnutemp.bat, exit), by
their symbol names. The build hands the list to the linker, which lays those
functions out together, so that a start faults in fewer pages of code.

Usage: startup-order.py path/to/quilmoor      (needs valgrind)

Run it again after large changes to the start-up path; a stale list costs
only some of the gain, never correctness.
"""
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "bench"))
import menu_bench  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("\n\n")[2])
    valgrind = shutil.which("valgrind")
    if not valgrind:
        sys.exit("startup-order.py: valgrind is needed (Debian package valgrind)")
    shell = os.path.abspath(sys.argv[1])
    env = menu_bench.shell_env()
    with menu_bench.menu_folder("qm-order-") as workdir:
        profile = os.path.join(workdir, "callgrind.out")
        argv = [valgrind, "--tool=callgrind", "--demangle=no",
                f"--callgrind-out-file={profile}", shell]
        # Twice: the second run writes over the first one's batch file, as
        # every round after a user's first does.
        for _ in range(2):
            s = menu_bench.Session(argv, workdir, env)
            s.read_until(menu_bench.painted, seconds=60)
            s.send(menu_bench.ENTER)
            s.finish()
        with open(profile, encoding="utf-8", errors="replace") as f:
            text = f.read()
    names = set()
    for m in re.finditer(r"^c?fn=\(\d+\) (\S+)$", text, re.M):
        name = m.group(1)
        if not name.startswith("(") and not name.startswith("0x") and "'" not in name:
            names.add(name)
    out = os.path.join(HERE, "startup.order")
    with open(out, "w") as f:
        f.write("".join(n + "\n" for n in sorted(names)))
    print(f"{out}: {len(names)} functions")


if __name__ == "__main__":
    main()
