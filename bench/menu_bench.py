#!/usr/bin/env python3
"""Whole-process benchmarks of the menu screen in an 80 x 25 pseudo-terminal.

Usage: menu_bench.py [-n RUNS] [--idle SECONDS] [--parts LIST] [--dialog PATH] [--term TERM] QUILMOOR

Every part runs the shell in an empty temporary directory on a main menu of
ten options, each with a message:

1. Round trip: start, paint the main menu, take Enter, write mnutemp.bat
   over the last round's (as in every round after a user's first) and
   exit; timed against `dialog --menu` with the same ten entries (start,
   paint, Enter, exit), run by run interleaved. Enter is sent only once the
   menu's text has arrived on the terminal. Prints both medians, their
   ratio and the median of the paired ratios. Without dialog its side is
   skipped.
2. Bytes sent to the terminal: the first full frame, one Down key (the bar
   moves, the bottom bar shows the next message), and the calendar (Alt-C)
   and the calculator (Alt-J) closing with Esc (the menu painted again where
   they stood), each sent just after a clock tick so that the tick is not
   counted. dialog's first frame and one Down beside them, where installed.
3. Idle: the shell left on its menu for SECONDS (default 60): CPU seconds it
   uses (from /proc/PID/stat), given per minute, and the bytes it writes per
   second (the top-bar clock, and the cursor back on the bar after each
   tick).
4. Peak resident memory of one round trip, from GNU time (/usr/bin/time); of
   dialog's too when it is installed.
"""
import argparse
import contextlib
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from pty_session import QUIET, Session  # noqa: E402,F401  (the other benchmarks take them here)

OPTIONS = [f"Option {w}" for w in
           ("one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten")]
MENU = "MB 5 20\n" + "".join(
    f"O {text}\nMS Message of {text.lower()}\nB echo {n}\n" for n, text in enumerate(OPTIONS, 1)
) + "ME\n"
DOWN = b"\x1b[B"
DOWN_KEYPAD = b"\x1bOB"
ENTER = b"\r"
ESC = b"\x1b"


def shell_env(term="xterm-256color"):
    """What every run gets of the environment: the path, the terminal type,
    a UTF-8 locale and the home folder."""
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": term,
            "LANG": "C.UTF-8", "HOME": os.environ.get("HOME", "/")}


@contextlib.contextmanager
def menu_folder(prefix, menu=MENU):
    """An empty temporary folder that holds a menu file, the benchmarks' one
    unless told."""
    with tempfile.TemporaryDirectory(prefix=prefix) as workdir:
        with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
            f.write(menu)
        yield workdir


def painted(out):
    """The whole menu has arrived: the last option and the bar's message."""
    return OPTIONS[-1].encode() in out and b"Message of option one" in out


def dialog_painted(out):
    return OPTIONS[-1].encode() in out


def dialog_argv(path):
    argv = [path, "--menu", "Quillmoor benchmark", "20", "60", "10"]
    for n, text in enumerate(OPTIONS):
        argv += [chr(ord("A") + n), text]
    return argv


def round_trip(argv, workdir, env, ready):
    """Start, paint, Enter, exit: (seconds, exit code)."""
    s = Session(argv, workdir, env)
    s.read_until(ready)
    s.send(ENTER)
    return s.finish()


BATCH = b"\r\necho 1\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu"


def check_batch(workdir):
    """The batch file written, then made stale again: as in every round after
    the first, the next run finds the last round's file there (of the same
    length, other bytes) and writes over it."""
    path = os.path.join(workdir, "mnutemp.bat")
    with open(path, "rb") as f:
        data = f.read()
    if data != BATCH:
        raise RuntimeError(f"mnutemp.bat holds {data!r}, not {BATCH!r}")
    with open(path, "r+b") as f:
        f.write(b"x" * len(BATCH))


def bench_round_trip(args, shell, dialog, workdir, env):
    sides = [("quilmoor", [shell], painted, [])]
    if dialog:
        sides.append(("dialog --menu", dialog_argv(dialog), dialog_painted, []))
    for _, argv, ready, _ in sides:  # one warm-up run each
        round_trip(argv, workdir, env, ready)
    check_batch(workdir)
    for _ in range(args.runs):
        for name, argv, ready, times in sides:
            elapsed, code = round_trip(argv, workdir, env, ready)
            if code != 0:
                raise RuntimeError(f"{name} exited {code}")
            if name == "quilmoor":
                check_batch(workdir)
            times.append(elapsed * 1000)
    print(f"round trip: start, paint the menu of ten options, Enter, exit ({args.runs} runs)")
    for name, _, _, times in sides:
        ms = sorted(times)
        print(f"  {name:14} median {statistics.median(ms):7.2f} ms"
              f"  (min {ms[0]:.2f}  max {ms[-1]:.2f})")
    if dialog:
        ratio = statistics.median(sides[0][3]) / statistics.median(sides[1][3])
        print(f"  ratio quilmoor / dialog: {ratio:.2f}")
        # Each run against dialog's run beside it: load that comes and goes
        # on the machine cancels out.
        paired = statistics.median(q / d for q, d in zip(sides[0][3], sides[1][3]))
        print(f"  median of paired ratios: {paired:.2f}  (target <= 0.40)")
    else:
        print("  dialog --menu: skipped, dialog is not installed (Debian package dialog)")


def settle(s):
    """Waits for the menu, then for the burst that follows it to end."""
    s.read_until(painted)
    s.read_quiet(0.05)


def after_tick(s):
    """Waits for the next clock tick to have been written."""
    size = len(s.out)
    s.read_until(lambda out: len(out) > size, seconds=3.0)
    s.read_quiet(0.05)


def measure(s, keys):
    """Bytes the terminal gets for `keys`, sent just after a clock tick."""
    after_tick(s)
    size = len(s.out)
    s.send(keys)
    s.read_quiet()
    return len(s.out) - size


def dialog_bytes(dialog, workdir, env):
    """dialog's first frame and its Downs (the first five presses)."""
    s = Session(dialog_argv(dialog), workdir, env)
    s.read_until(dialog_painted)
    s.read_quiet()
    frame = len(s.out)
    downs = []
    for _ in range(5):
        size = len(s.out)
        s.send(DOWN_KEYPAD)  # dialog turns the keypad's application mode on
        s.read_quiet()
        downs.append(len(s.out) - size)
    s.kill()
    return frame, downs


def bench_bytes(shell, dialog, workdir, env):
    s = Session([shell], workdir, env)
    settle(s)
    frame = len(s.out)
    downs = [measure(s, DOWN) for _ in range(5)]
    closings = {}
    for name, key in (("calendar", b"\x1bc"), ("calculator", b"\x1bj")):
        closings[name] = []
        for _ in range(3):
            after_tick(s)  # a box holds the clock still: the tick only before it opens
            s.send(key)
            s.read_quiet()
            size = len(s.out)
            s.send(ESC)
            s.read_quiet()
            closings[name].append(len(s.out) - size)
    s.kill()
    theirs = dialog_bytes(dialog, workdir, env) if dialog else None
    print("bytes sent to the terminal")
    print(f"  first full frame:  {frame} bytes  (target <= 1800)"
          + (f"  dialog --menu: {theirs[0]}" if theirs else ""))
    print(f"  one Down key:      median {statistics.median(downs):.0f}  max {max(downs)} bytes"
          f"  ({len(downs)} presses; target <= 100)"
          + (f"  dialog --menu: median {statistics.median(theirs[1]):.0f}" if theirs else ""))
    for name, target in (("calendar", 1400), ("calculator", 1600)):
        got = closings[name]
        print(f"  {name} closing:{' ' * (11 - len(name))}median {statistics.median(got):.0f}"
              f"  max {max(got)} bytes  (target <= {target})")


def bench_idle(seconds, shell, workdir, env):
    s = Session([shell], workdir, env)
    settle(s)
    size, cpu = len(s.out), s.cpu_seconds()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        s.read(end - time.monotonic())
    used = s.cpu_seconds() - cpu
    written = len(s.out) - size
    s.kill()
    print(f"idle on the menu for {seconds:g} s")
    print(f"  CPU: {used:.3f} s, {used * 60 / seconds:.3f} s per minute  (target < 0.1)")
    print(f"  written: {written} bytes, {written / seconds:.1f} bytes per second  (target <= 14)")


def peak_rss(argv, workdir, env, ready, gnutime):
    with tempfile.NamedTemporaryFile("r", dir=workdir, suffix=".rss") as f:
        round_trip([gnutime, "-f", "%M", "-o", f.name, *argv], workdir, env, ready)
        return int(f.read().split()[-1])


def bench_rss(shell, dialog, workdir, env):
    print("peak resident memory of one round trip (GNU time)")
    gnutime = "/usr/bin/time"
    if not os.access(gnutime, os.X_OK):
        print("  not measured: needs GNU time as /usr/bin/time (Debian package time)")
        return
    kib = peak_rss([shell], workdir, env, painted, gnutime)
    print(f"  quilmoor:      {kib / 1024:.2f} MiB")
    if dialog:
        kib = peak_rss(dialog_argv(dialog), workdir, env, dialog_painted, gnutime)
        print(f"  dialog --menu: {kib / 1024:.2f} MiB")
    else:
        print("  dialog --menu: skipped, dialog is not installed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-n", "--runs", type=int, default=100)
    parser.add_argument("--idle", type=float, default=60.0, metavar="SECONDS")
    parser.add_argument("--dialog", default=shutil.which("dialog"), metavar="PATH")
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--parts", default="round,bytes,idle,rss",
                        help="which to run, of round,bytes,idle,rss (default: all)")
    parser.add_argument("shell", metavar="QUILMOOR")
    args = parser.parse_args()
    shell = os.path.abspath(args.shell)
    dialog = args.dialog and os.path.abspath(args.dialog)
    env = shell_env(args.term)
    with menu_folder("qm-menubench-") as workdir:
        parts = args.parts.split(",")
        if "round" in parts:
            bench_round_trip(args, shell, dialog, workdir, env)
        if "bytes" in parts:
            bench_bytes(shell, dialog, workdir, env)
        if "idle" in parts:
            bench_idle(args.idle, shell, workdir, env)
        if "rss" in parts:
            bench_rss(shell, dialog, workdir, env)


if __name__ == "__main__":
    main()
