#!/usr/bin/env python3
"""Whole-process benchmarks of the menu screen in an 80 x 25 pseudo-terminal,
side by side with the floor program (bench/floor.c, built beside the shell),
dialog and whiptail.

Usage: menu_bench.py [-n ROUNDS] [--idle SECONDS] [--parts LIST] [--term TERM]
                     [--dialog PATH] [--whiptail PATH] [--seed N] QUILMOOR

Every part runs in an empty temporary directory on a main menu of ten
options, each with a message. dialog and whiptail show a menu of the same ten
entries in a box of the shell's size; the floor paints the shell's own first
frame (checked cell by cell) and writes the same batch file.

1. round: start, paint the whole first frame, Enter, write mnutemp.bat over
   the last round's (as in every round after a user's first) and exit. In
   each round every side runs once, in a shuffled order; prints each side's
   median and the medians of the paired ratios of the shell to the others,
   with their quartiles.
2. bytes: the first frame of each side, counted to the byte where it is whole
   (the cursor placed after the last thing painted), not to a pause; one
   Down key (the bar moves, the bottom bar shows the next message) beside
   dialog's and whiptail's; one clock tick; the calendar (Alt-C) and the
   calculator (Alt-J) closing with Esc until the cursor is back on the bar.
3. idle: every side left on its menu for SECONDS (default 60), all at once:
   CPU time (from /proc/PID/schedstat) and bytes written per second.
4. rss: peak resident memory of one round trip of each side (GNU time).
"""
import argparse
import os
import re
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sides import (BATCH, BATCH_NAME, DIALOG_FRAME_END, ENTER, OPTIONS,  # noqa: E402,F401
                   SHELL_FRAME_END, Session, dialog_argv, found, menu_folder, menu_sides,
                   report_paired, rounds, shell_env, spread)

DOWN = b"\x1b[B"
DOWN_KEYPAD = b"\x1bOB"  # dialog and whiptail turn the keypad's application mode on
ESC = b"\x1b"
# The cursor back on the bar: the end of a tick and of a box's closing.
BAR_REST = re.compile(rb"\x1b8|\x1b\[6;21H(?:\x1b7)?")


def painted(out):
    """The shell's whole first frame has arrived (the launcher's benchmark
    waits for the menus with it too)."""
    return SHELL_FRAME_END.search(out) is not None


def dialog_painted(out):
    return DIALOG_FRAME_END.search(out) is not None


def round_trip(argv, workdir, env, ready):
    """Start, paint, Enter, exit: (seconds, exit code)."""
    s = Session(argv, workdir, env)
    s.read_until(ready)
    s.send(ENTER)
    return s.finish()


def check_batch(workdir):
    """The batch file written, then made stale again: as in every round after
    the first, the next run finds the last round's file there (of the same
    length, other bytes) and writes over it."""
    path = os.path.join(workdir, BATCH_NAME)
    with open(path, "rb") as f:
        data = f.read()
    if data != BATCH:
        raise RuntimeError(f"{BATCH_NAME} holds {data!r}, not {BATCH!r}")
    with open(path, "r+b") as f:
        f.write(b"x" * len(BATCH))


def bench_round_trip(args, sides, workdir, env):
    def run(side):
        elapsed, code = round_trip(side.argv, workdir, env, side.painted)
        if code != 0:
            raise RuntimeError(f"{side.name} exited {code}")
        if side.name in ("quilmoor", "floor"):
            check_batch(workdir)
        return elapsed * 1000

    rounds(sides, 2, run)  # warm-up
    times = rounds(sides, args.runs, run, args.seed)
    print(f"round trip: start, paint the menu of ten options, Enter, exit"
          f" ({args.runs} rounds, shuffled)")
    report_paired(times, "ms", targets={"floor": 1.20, "dialog": 0.40})


def bytes_until(s, pattern, keys=None):
    """Bytes the terminal gets (after `keys`) up to where `pattern` ends."""
    mark = len(s.out)
    if keys:
        s.send(keys)
    s.read_until(lambda out: pattern.search(out, mark) is not None)
    return pattern.search(s.out, mark).end() - mark


def next_after(s, pattern):
    """Waits for `pattern`'s next match in what arrives from now on."""
    del s.out[:]
    s.read_until(lambda out: pattern.search(out) is not None, seconds=3.0)
    del s.out[:]


MOTION = rb"(?:\x1b\[\d*[A-D]|\x1b\[\d*;\d*H|\x1b8)"


def down_done(side, n):
    """Where the nth Down's update ends: the option the bar moves to shown,
    then the cursor moved; for the shell its message on the bottom bar too
    (of which only the words that differ may be sent)."""
    bar = re.compile(rf"{chr(ord('A') + n)}  {OPTIONS[n]}".encode() + rb"\s*" + MOTION)
    if side.name != "quilmoor":
        bar = re.compile(OPTIONS[n].encode() + rb".*?\x1b\[\d+;\d+H", re.S)
        return lambda out: bar.search(out) and bar.search(out).end()
    word = OPTIONS[n].split()[-1].encode()

    def end(out):
        m = bar.search(out)
        return m and word in out and max(m.end(), out.rfind(word) + len(word))
    return end


def downs(side, workdir, env, count=5):
    """Bytes of each of the first Down keys."""
    s = Session(side.argv, workdir, env)
    s.read_until(side.painted)
    got = []
    for n in range(1, count + 1):
        if side.name == "quilmoor":
            next_after(s, BAR_REST)  # just after a tick, so that none is counted
        del s.out[:]
        done = down_done(side, n)
        s.send(DOWN if side.name == "quilmoor" else DOWN_KEYPAD)
        s.read_until(done)
        got.append(done(s.out))
    s.kill()
    return got


def bench_bytes(sides, workdir, env):
    print("bytes sent to the terminal")
    frames = {}
    for side in sides:
        s = Session(side.argv, workdir, env)
        frames[side.name] = bytes_until(s, side.frame_pattern)
        s.kill()
    print("  first frame:        " + "  ".join(f"{n} {b}" for n, b in frames.items())
          + "  (target <= 1700)")
    down = {side.name: downs(side, workdir, env) for side in sides if side.name != "floor"}
    print("  one Down key:       " + "  ".join(
        f"{n} median {statistics.median(b):.0f} max {max(b)}" for n, b in down.items())
          + "  (target <= 100)")

    shell = sides[0]
    s = Session(shell.argv, workdir, env)
    s.read_until(shell.painted)
    ticks = []
    for _ in range(5):
        del s.out[:]
        s.read_until(lambda out: BAR_REST.search(out) is not None, seconds=3.0)
        ticks.append(BAR_REST.search(s.out).end())
    print(f"  one clock tick:     quilmoor median {statistics.median(ticks):.0f}"
          f" max {max(ticks)}  (target <= 9)")
    for name, key, target in (("calendar", b"\x1bc", 1250), ("calculator", b"\x1bj", 1700)):
        got = []
        for _ in range(3):
            next_after(s, BAR_REST)  # a tick first: a box holds the clock still
            s.send(key)
            s.read_quiet(0.1)  # opened (not counted)
            got.append(bytes_until(s, BAR_REST, ESC))
        print(f"  {name} closing:{' ' * (11 - len(name))}quilmoor median"
              f" {statistics.median(got):.0f} max {max(got)}  (target <= {target})")
    s.kill()


def cpu_seconds(pid):
    """Time the process has run on a CPU, to the nanosecond."""
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0]) / 1e9


def bench_idle(seconds, sides, workdir, env):
    running = []
    for side in sides:
        s = Session(side.argv, workdir, env)
        s.read_until(side.painted)
        running.append((side, s))
    time.sleep(0.3)  # the bursts after the frames end
    start = {side.name: (len(s.out), cpu_seconds(s.pid)) for side, s in running}
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for _, s in running:
            s.read(0)
        time.sleep(0.05)
    print(f"idle on the menu for {seconds:g} s, every side at once")
    for side, s in running:
        size, cpu = start[side.name]
        s.read(0)
        used, written = cpu_seconds(s.pid) - cpu, len(s.out) - size
        s.kill()
        print(f"  {side.name:9} CPU {used * 1000 / seconds:7.3f} ms a second,"
              f" {written / seconds:5.1f} bytes a second"
              + ("  (targets <= 0.1 ms, 10 bytes)" if side.name == "quilmoor" else ""))


def peak_rss(argv, workdir, env, ready, gnutime):
    with tempfile.NamedTemporaryFile("r", dir=workdir, suffix=".rss") as f:
        round_trip([gnutime, "-f", "%M", "-o", f.name, *argv], workdir, env, ready)
        return int(f.read().split()[-1])


def bench_rss(sides, workdir, env):
    print("peak resident memory of one round trip (GNU time)")
    gnutime = "/usr/bin/time"
    if not os.access(gnutime, os.X_OK):
        print("  not measured: needs GNU time as /usr/bin/time (Debian package time)")
        return
    for side in sides:
        kib = peak_rss(side.argv, workdir, env, side.painted, gnutime)
        print(f"  {side.name:9} {kib / 1024:.2f} MiB"
              + ("  (target <= 1.9)" if side.name == "quilmoor" else ""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-n", "--runs", type=int, default=400)
    parser.add_argument("--idle", type=float, default=60.0, metavar="SECONDS")
    parser.add_argument("--dialog", default="dialog", metavar="PATH")
    parser.add_argument("--whiptail", default="whiptail", metavar="PATH")
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--parts", default="round,bytes,idle,rss",
                        help="which to run, of round,bytes,idle,rss (default: all)")
    parser.add_argument("shell", metavar="QUILMOOR")
    args = parser.parse_args()
    shell = os.path.abspath(args.shell)
    env = shell_env(args.term)
    with menu_folder("qm-menubench-") as workdir:
        sides = menu_sides(shell, env, workdir, found(args.dialog), found(args.whiptail))
        missing = {"floor", "dialog", "whiptail"} - {side.name for side in sides}
        if missing:
            print(f"not compared with {', '.join(sorted(missing))}: not built or not installed")
        parts = args.parts.split(",")
        if "round" in parts:
            bench_round_trip(args, sides, workdir, env)
        if "bytes" in parts:
            bench_bytes(sides, workdir, env)
        if "idle" in parts:
            bench_idle(args.idle, sides, workdir, env)
        if "rss" in parts:
            bench_rss(sides, workdir, env)


if __name__ == "__main__":
    main()
