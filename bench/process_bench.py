#!/usr/bin/env python3
"""Whole-process start-up benchmark in an 80 x 25 pseudo-terminal: the shell
side by side with the floor program (bench/floor.c, built beside the shell),
dialog and whiptail.

Usage: process_bench.py [-n ROUNDS] [--term TERM] [--dialog PATH] [--whiptail PATH] QUILMOOR

In an empty temporary directory the shell finds no menu file: it shows the
fatal-error box and exits 1. The floor paints the same cells (checked cell by
cell), writes the same text and exits 1; dialog and whiptail show an info box
of the shell's size and exit. Each run is timed from the spawn until its
output has been read to the end and it has been waited for; in each round
every side runs once, in a shuffled order. Prints each side's median with
its quartiles, the medians of the paired ratios of the shell to the others,
and the peak resident set size of each (from GNU time, /usr/bin/time: a
child forked from this Python process inherits Python's high-water mark, so
its own wait4() figure would only show Python's size).
"""
import argparse
import os
import re
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sides import (COLS, ROWS, Session, Side, box_argv, floor_program, found,  # noqa: E402
                   report_paired, rounds, shell_env)
from screen_cells import floor_screen, screen_of  # noqa: E402

# The error box is whole when the cursor has been put after it.
ERROR_FRAME_END = re.compile(rb"unable to open menu file quilmoor\.mnu.*?\x1b\[\d*;\d*H", re.S)
ANY_END = re.compile(rb"$")


def run_once(argv, workdir, env):
    """One run read to its end: (seconds, exit code, what the terminal got)."""
    s = Session(argv, workdir, env, ROWS, COLS)
    elapsed, code = s.finish()
    return elapsed, code, bytes(s.out)


def peak_rss(argv, workdir, env, gnutime):
    """Peak RSS in KiB of one run, measured by GNU time from a small process."""
    with tempfile.NamedTemporaryFile("r", dir=workdir, suffix=".rss") as f:
        run_once([gnutime, "-f", "%M", "-o", f.name, *argv], workdir, env)
        return int(f.read().split()[-1])


def error_sides(shell, workdir, env, dialog, whiptail):
    sides = [Side("quilmoor", [shell], ERROR_FRAME_END)]
    _, code, out = run_once([shell], workdir, env)
    frame = ERROR_FRAME_END.search(out)
    if code != 1 or not frame:
        raise RuntimeError(f"{shell} exited {code} without the error box")
    floor = floor_program(shell)
    if floor:
        cells = screen_of(out[:frame.end()], ROWS, COLS)
        text = out[out.rindex(b"\x1b[25;1H") + len(b"\x1b[25;1H"):]
        screen = os.path.join(workdir, "..", os.path.basename(workdir) + ".screen")
        with open(screen, "wb") as f:
            f.write(floor_screen(cells, "error", text))
        _, code, theirs = run_once([floor, screen], workdir, env)
        same = screen_of(theirs[:ERROR_FRAME_END.search(theirs).end()], ROWS, COLS)
        if code != 1 or same.grid != cells.grid:
            raise RuntimeError("the floor does not paint the shell's error box")
        sides.append(Side("floor", [floor, screen], ERROR_FRAME_END))
    for name, program in (("dialog", dialog), ("whiptail", whiptail)):
        if program:
            sides.append(Side(name, box_argv(program, "infobox",
                                             "unable to open menu file quilmoor.mnu"), ANY_END))
    return sides


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-n", "--runs", type=int, default=400)
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--dialog", default="dialog", metavar="PATH")
    parser.add_argument("--whiptail", default="whiptail", metavar="PATH")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("shell", metavar="QUILMOOR")
    args = parser.parse_args()
    shell = os.path.abspath(args.shell)
    env = shell_env(args.term)
    gnutime = "/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None
    with tempfile.TemporaryDirectory(prefix="qm-bench-") as parent:
        workdir = os.path.join(parent, "run")
        os.mkdir(workdir)
        sides = error_sides(shell, workdir, env, found(args.dialog), found(args.whiptail))

        def run(side):
            return run_once(side.argv, workdir, env)[0] * 1000

        rounds(sides, 2, run)  # warm-up
        times = rounds(sides, args.runs, run, args.seed)
        rss = {side.name: [peak_rss(side.argv, workdir, env, gnutime) for _ in range(5)]
               for side in sides} if gnutime else {}
    print(f"start, the fatal-error box, exit ({args.runs} rounds, shuffled)")
    report_paired(times, "ms", targets={"floor": 1.30})
    if rss:
        print("peak resident memory (GNU time, median of 5)")
        for name, kib in rss.items():
            print(f"  {name:9} {statistics.median(kib) / 1024:.2f} MiB")
    else:
        print("peak resident memory: not measured (needs GNU time as /usr/bin/time,"
              " Debian package time)")


if __name__ == "__main__":
    main()
