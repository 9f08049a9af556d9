#!/usr/bin/env python3
"""Idle on the menu: system calls, CPU time and bytes a second, the shell
side by side with the floor program (bench/floor.c, built beside the shell),
dialog and whiptail.

Usage: idle_bench.py [-s SECONDS] [--term TERM] [--dialog PATH] [--whiptail PATH] QUILMOOR

Every side starts in its own 80 x 25 pseudo-terminal in an empty temporary
directory on the benchmarks' menu of ten options (dialog and whiptail in a
box of the shell's size), all at the same time; once each has painted its
first frame `strace -c -f` is attached to each for SECONDS (default 20) while
what they write is read. Prints, for each, the system calls a second (with
the shell's strace table), the CPU time a second from /proc/PID/schedstat
(to the nanosecond, not the scheduler's 10 ms ticks) and the bytes a second
the terminal got (for the shell the top-bar clock). Needs strace, and a
system that lets a process trace its own children (ptrace by the same user).
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_bench import cpu_seconds  # noqa: E402
from sides import Session, found, menu_folder, menu_sides, shell_env  # noqa: E402


def total_calls(table):
    for line in table.splitlines():
        fields = line.split()
        if fields and fields[-1] == "total":
            return int(fields[3])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-s", "--seconds", type=float, default=20.0)
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--strace", default=shutil.which("strace"), metavar="PATH")
    parser.add_argument("--dialog", default="dialog", metavar="PATH")
    parser.add_argument("--whiptail", default="whiptail", metavar="PATH")
    parser.add_argument("shell", metavar="QUILMOOR")
    args = parser.parse_args()
    if not args.strace:
        sys.exit("idle_bench.py: needs strace (Debian package strace)")
    shell = os.path.abspath(args.shell)
    env = shell_env(args.term)
    with menu_folder("qm-idlebench-") as workdir:
        sides = menu_sides(shell, env, workdir, found(args.dialog), found(args.whiptail))
        running = []
        try:
            for side in sides:
                s = Session(side.argv, workdir, env)
                running.append((side, s))
                s.read_until(side.painted)
            time.sleep(0.3)  # the bursts after the frames end
            tracers = []
            for side, s in running:
                s.read(0)
                report = os.path.join(workdir, f"strace-{side.name}.txt")
                tracers.append((report, subprocess.Popen(
                    [args.strace, "-c", "-f", "-o", report, "-p", str(s.pid)],
                    stderr=subprocess.DEVNULL)))
            time.sleep(0.3)  # attached
            start = {side.name: (len(s.out), cpu_seconds(s.pid)) for side, s in running}
            begun = time.monotonic()
            end = begun + args.seconds
            while time.monotonic() < end:
                for _, s in running:
                    s.read(0)
                time.sleep(0.02)
            figures = {}
            for side, s in running:
                s.read(0)
                size, cpu = start[side.name]
                figures[side.name] = (len(s.out) - size, cpu_seconds(s.pid) - cpu)
            for _, tracer in tracers:
                tracer.send_signal(signal.SIGINT)
            for _, tracer in tracers:
                tracer.wait(10)
            elapsed = time.monotonic() - begun
        finally:
            for _, s in running:
                s.kill()
        tables = {}
        for (side, _), (report, _) in zip(running, tracers):
            with open(report) as f:
                tables[side.name] = f.read()
    print(f"idle on the menu for {args.seconds:g} s, every side at once (strace -c -f attached)")
    print(tables["quilmoor"].rstrip())
    for name, (written, cpu) in figures.items():
        calls = total_calls(tables[name])
        target = "  (targets <= 2.5 calls, 10 bytes)" if name == "quilmoor" else ""
        print(f"  {name:9} {calls / elapsed:5.2f} system calls a second,"
              f" CPU {cpu * 1e6 / args.seconds:7.1f} us a second (traced),"
              f" {written / args.seconds:5.2f} bytes a second{target}")


if __name__ == "__main__":
    main()
