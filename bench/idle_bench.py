#!/usr/bin/env python3
"""The shell idle on its menu: system calls and bytes per second.

Usage: idle_bench.py [-s SECONDS] [--term TERM] QUILMOOR

Starts the shell in an 80 x 25 pseudo-terminal in an empty temporary
directory on a main menu of ten options, waits for the menu to be painted,
then attaches `strace -c -f` for SECONDS (default 20) and reads what the
shell writes to the terminal meanwhile. Prints the system calls per second
(with strace's table), and the bytes per second the terminal got (the
top-bar clock, and the cursor's way back to the bar after each tick). Needs strace, and a system that lets a process trace its
own children's processes (ptrace by the same user).
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_bench import Session, menu_folder, painted, shell_env  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-s", "--seconds", type=float, default=20.0)
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--strace", default=shutil.which("strace"), metavar="PATH")
    parser.add_argument("shell", metavar="QUILMOOR")
    args = parser.parse_args()
    if not args.strace:
        sys.exit("idle_bench.py: needs strace (Debian package strace)")
    shell = os.path.abspath(args.shell)
    env = shell_env(args.term)
    with menu_folder("qm-idlebench-") as workdir:
        s = Session([shell], workdir, env)
        try:
            s.read_until(painted)
            s.read_quiet(0.3)
            report = os.path.join(workdir, "strace.txt")
            tracer = subprocess.Popen([args.strace, "-c", "-f", "-o", report, "-p", str(s.pid)],
                                      stderr=subprocess.DEVNULL)
            time.sleep(0.3)  # attached
            size = len(s.out)
            start = time.monotonic()
            end = start + args.seconds
            while time.monotonic() < end:
                s.read(end - time.monotonic())
            written = len(s.out) - size
            tracer.send_signal(signal.SIGINT)
            tracer.wait(10)
            elapsed = time.monotonic() - start
        finally:
            s.kill()
        with open(report) as f:
            table = f.read()
    calls = 0
    for line in table.splitlines():
        fields = line.split()
        if fields and fields[-1] == "total":
            calls = int(fields[3])
    print(f"idle on the menu for {args.seconds:g} s (strace -c -f attached)")
    print(table.rstrip())
    print(f"  system calls: {calls}, {calls / elapsed:.2f} per second  (target <= 3)")
    print(f"  written: {written} bytes, {written / args.seconds:.2f} bytes per second"
          f"  (target <= 14)")


if __name__ == "__main__":
    main()
