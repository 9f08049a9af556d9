#!/usr/bin/env python3
"""A launcher round against dialog, in an 80 x 25 pseudo-terminal.

Usage: launcher_bench.py [-n RUNS] [--dialog PATH] [--term TERM] QMOOR_BAT

The launcher (quilmoor beside it) runs in an empty temporary directory on a
main menu of ten options, the first of which runs `true`. One round is Enter
on that option until the menus of the next shell have been painted: the old
shell writes mnutemp.bat and exits, the launcher runs the command, the new
shell starts and paints. It is timed against `dialog --menu`'s whole start,
paint, Enter and exit with the same ten entries, run by run interleaved in
one session of the launcher. Prints both medians and the median of the
paired ratios (round / dialog run). The commands run in a subshell of the
launcher, so a round costs the shell's exit and start, the launcher's
fork of the subshell and its read of what the shell told it.
"""
import argparse
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_bench import (ENTER, OPTIONS, Session, dialog_argv,  # noqa: E402
                        dialog_painted, menu_folder, painted, round_trip, shell_env)

MENU = "MB 5 20\n" + "".join(
    f"O {text}\nMS Message of {text.lower()}\nB {'true' if n == 1 else f'echo {n}'}\n"
    for n, text in enumerate(OPTIONS, 1)
) + "ME\n"


def launcher_round(s):
    """Enter on the first option until the next shell's menus are painted."""
    start = time.perf_counter()
    mark = len(s.out)
    s.send(ENTER)
    s.read_until(lambda out: painted(out[mark:]))
    return time.perf_counter() - start


def leave(s):
    s.send(b"\x1b")
    time.sleep(0.3)
    s.send(b" ")
    return s.finish()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-n", "--runs", type=int, default=100)
    parser.add_argument("--dialog", default=shutil.which("dialog"), metavar="PATH")
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("launcher", metavar="QMOOR_BAT")
    args = parser.parse_args()
    if not args.dialog:
        sys.exit("launcher_bench.py: needs dialog (Debian package dialog) to compare with")
    launcher = os.path.abspath(args.launcher)
    dialog = os.path.abspath(args.dialog)
    env = shell_env(args.term)
    with menu_folder("qm-launcherbench-", MENU) as workdir:
        s = Session([launcher], workdir, env)
        s.read_until(painted)
        launcher_round(s)  # warm-up, each side
        round_trip(dialog_argv(dialog), workdir, env, dialog_painted)
        rounds, dialogs = [], []
        for _ in range(args.runs):
            rounds.append(launcher_round(s) * 1000)
            elapsed, code = round_trip(dialog_argv(dialog), workdir, env, dialog_painted)
            if code != 0:
                raise RuntimeError(f"dialog exited {code}")
            dialogs.append(elapsed * 1000)
        _, code = leave(s)
        if code != 1:
            raise RuntimeError(f"the launcher exited {code}, not 1")
    ratios = [r / d for r, d in zip(rounds, dialogs)]
    print(f"launcher round (Enter on `true` until the menus are back) against dialog --menu"
          f" ({args.runs} runs, interleaved)")
    for name, ms in (("launcher round", sorted(rounds)), ("dialog --menu", sorted(dialogs))):
        print(f"  {name:14} median {statistics.median(ms):7.2f} ms"
              f"  (min {ms[0]:.2f}  max {ms[-1]:.2f})")
    print(f"  median of paired ratios round / dialog: {statistics.median(ratios):.2f}"
          f"  (target <= 0.55)")


if __name__ == "__main__":
    main()
