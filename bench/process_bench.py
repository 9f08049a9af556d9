#!/usr/bin/env python3
"""Whole-process start-up benchmark of the shell in a pseudo-terminal.

Usage: process_bench.py [-n RUNS] [--term TERM] COMMAND [OTHER_COMMAND]

Runs COMMAND (and OTHER_COMMAND, interleaved run by run) RUNS times in an
80 x 25 pseudo-terminal, in an empty temporary directory: with no menu file
the shell shows the fatal-error box and exits. Each run is timed from the
spawn until its output has been read to the end and it has been waited for.
Prints min / median / max wall time and the peak resident set size.

The peak RSS comes from GNU time (/usr/bin/time), run for each run a second
time: a child forked from this Python process inherits Python's high-water
mark, so its own wait4() figure would only show Python's size. Without GNU
time the RSS is not measured.
"""
import argparse
import os
import shlex
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from pty_session import Session  # noqa: E402

SHADE = "\u2591".encode()


def run_once(argv, workdir, env):
    """One run read to its end: (seconds, exit code, what the terminal got)."""
    s = Session(argv, workdir, env)
    elapsed, code = s.finish()
    return elapsed, code, bytes(s.out)


def peak_rss(argv, workdir, env, gnutime):
    """Peak RSS in KiB of one run, measured by GNU time from a small process."""
    with tempfile.NamedTemporaryFile("r", dir=workdir, suffix=".rss") as f:
        run_once([gnutime, "-f", "%M", "-o", f.name, *argv], workdir, env)
        return int(f.read().split()[-1])


def resolve(command):
    argv = shlex.split(command)
    if os.sep not in argv[0]:
        from shutil import which
        argv[0] = which(argv[0]) or argv[0]
    argv[0] = os.path.abspath(argv[0])
    return argv


def report(label, times, rss):
    ms = sorted(t * 1000 for t in times)
    print(f"{label}")
    print(f"  wall ms:  min {ms[0]:.2f}  median {statistics.median(ms):.2f}  max {ms[-1]:.2f}"
          f"  (runs {len(ms)})")
    if rss:
        kib = sorted(rss)
        print(f"  peak RSS: min {kib[0] / 1024:.2f}  median {statistics.median(kib) / 1024:.2f}"
              f"  max {kib[-1] / 1024:.2f} MiB")
    else:
        print("  peak RSS: not measured (needs GNU time as /usr/bin/time, Debian package time)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-n", "--runs", type=int, default=200)
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("commands", nargs="+", metavar="COMMAND")
    args = parser.parse_args()
    if len(args.commands) > 2:
        parser.error("at most two commands")
    commands = [resolve(c) for c in args.commands]
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": args.term,
           "LANG": "C.UTF-8", "HOME": os.environ.get("HOME", "/")}
    gnutime = "/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None
    results = [([], []) for _ in commands]
    with tempfile.TemporaryDirectory(prefix="qm-bench-") as workdir:
        for argv in commands:  # one warm-up run each, checked
            _, code, out = run_once(argv, workdir, env)
            if code != 1 or SHADE not in out:
                print(f"warning: {argv[0]} exited {code} without the error box")
        for _ in range(args.runs):
            for (times, rss), argv in zip(results, commands):
                times.append(run_once(argv, workdir, env)[0])
                if gnutime:
                    rss.append(peak_rss(argv, workdir, env, gnutime))
    for command, (times, rss) in zip(args.commands, results):
        report(command, times, rss)


if __name__ == "__main__":
    main()
