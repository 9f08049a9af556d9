#!/usr/bin/env python3
"""Instructions a statement of the menu loader, counted by valgrind's
callgrind in the in-process load benchmark (a menu file of 1000 statements
from a file in memory), and those of refusing a file of 100,000 statements.

Usage: load_instructions.py [BENCH]   (default build/quillmoor_bench)
"""
import os
import re
import subprocess
import sys
import tempfile

CASES = (("BM_LoadConfigAndThousandMenuLines", 1000, "a statement", 900),
         ("BM_RefuseHundredThousandMenuLines", 1, "the refusal", None))


def instructions(bench, benchmark):
    """Instructions of one call of load_menu_file, and the calls."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                        "--toggle-collect=qm::load_menu_file*", bench,
                        f"--benchmark_filter=^{benchmark}$", "--benchmark_min_time=0"],
                       check=True, capture_output=True)
        with open(out) as f:
            text = f.read()
    total = int(re.search(r"^summary: (\d+)", text, re.M).group(1))
    # The calls of load_menu_file: "calls=" lines after a "cfn=" naming it
    # (callgrind names a function once, then by its number alone).
    names, callee, calls = {}, None, 0
    for line in text.splitlines():
        m = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line)
        if m:
            if m.group(2):
                names[m.group(1)] = m.group(2)
            callee = names.get(m.group(1), "") if line.startswith("cfn") else None
        elif line.startswith("calls=") and callee and callee.startswith("qm::load_menu_file"):
            calls += int(line.split("=")[1].split()[0])
    return total / max(calls, 1), calls


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/quillmoor_bench"
    for benchmark, statements, what, target in CASES:
        got, calls = instructions(bench, benchmark)
        goal = f"  (target <= {target})" if target else ""
        print(f"{benchmark}: {got / statements:,.0f} instructions {what}{goal}"
              f"  ({calls} loads)")


if __name__ == "__main__":
    main()
