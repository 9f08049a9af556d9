"""What the whole-process benchmarks share: the menu they run on, the four
programs they compare (the shell, the floor program of bench/floor.c,
dialog and whiptail, the last two given a box of the shell's size), where
each one's first frame ends, and rounds run interleaved and shuffled with
the medians of their paired ratios."""
import contextlib
import os
import random
import re
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from pty_session import Session  # noqa: E402
from screen_cells import floor_screen, screen_of  # noqa: E402

ROWS, COLS = 25, 80
OPTIONS = [f"Option {w}" for w in
           ("one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten")]
MENU = "MB 5 20\n" + "".join(
    f"O {text}\nMS Message of {text.lower()}\nB echo {n}\n" for n, text in enumerate(OPTIONS, 1)
) + "ME\n"
BATCH_NAME = "mnutemp.bat"
BATCH = b"\r\necho 1\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu"
ENTER = b"\r"

# Where a first frame is whole: the bytes up to the cursor's placement after
# the last thing painted (for the shell and the floor the bottom bar's
# message, then the cursor on the bar, saved where the terminal can).
SHELL_FRAME_END = re.compile(rb"Message of option one.*?\x1b\[\d*;\d*H(?:\x1b7)?", re.S)
DIALOG_FRAME_END = re.compile(rb"Cancel.*?\x1b\[\d+;\d+H", re.S)
WHIPTAIL_FRAME_END = re.compile(rb"Cancel.*\x1b\[4l\x1b\[\d+;\d+H", re.S)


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


def frame_end(pattern):
    """A test of a terminal's bytes: the first frame has ended."""
    return lambda out: pattern.search(out) is not None


def frame_size(pattern, out):
    m = pattern.search(out)
    return m.end() if m else None


class Side:
    """One program of a comparison: its argv and where its first frame ends."""

    def __init__(self, name, argv, frame_pattern):
        self.name, self.argv, self.frame_pattern = name, argv, frame_pattern
        self.painted = frame_end(frame_pattern)


def box_argv(program, kind, text="Quillmoor benchmark"):
    """dialog's or whiptail's box of the shell's size: a menu of the same ten
    entries, or an info box (which exits once painted)."""
    argv = [program, f"--{kind}", text, str(ROWS), str(COLS)]
    if kind == "menu":
        argv.append(str(len(OPTIONS)))
        for n, option in enumerate(OPTIONS):
            argv += [chr(ord("A") + n), option]
    return argv


def dialog_argv(path):
    return box_argv(path, "menu")


def floor_program(shell):
    """The floor program built beside the shell."""
    path = os.path.join(os.path.dirname(os.path.abspath(shell)), "quillmoor_floor")
    return path if os.access(path, os.X_OK) else None


def first_frame(argv, workdir, env, pattern):
    """The bytes of a program's first frame, and the session left running."""
    s = Session(argv, workdir, env, ROWS, COLS)
    s.read_until(frame_end(pattern))
    return s, bytes(s.out[:frame_size(pattern, s.out)])


def make_floor_screen(shell, workdir, env, path):
    """Writes the floor's screen file from the shell's first frame: the same
    cells, the cursor where the shell leaves it, the same batch file."""
    s, frame = first_frame([shell], workdir, env, SHELL_FRAME_END)
    s.kill()
    with open(path, "wb") as f:
        f.write(floor_screen(screen_of(frame, ROWS, COLS), "menu", (BATCH_NAME, BATCH)))


def check_same_cells(a, b, workdir, env):
    """Two sides paint the same first frame, cell by cell, cursor included."""
    screens = []
    for side in (a, b):
        s, frame = first_frame(side.argv, workdir, env, side.frame_pattern)
        s.kill()
        screens.append(screen_of(frame, ROWS, COLS))
    ours, theirs = screens
    if ours.grid != theirs.grid or (ours.row, ours.col) != (theirs.row, theirs.col):
        raise RuntimeError(f"{b.name} does not paint the cells {a.name} paints")


def menu_sides(shell, env, workdir, dialog=None, whiptail=None):
    """The shell, the floor (when built), dialog and whiptail (when installed)
    on the benchmarks' menu."""
    sides = [Side("quilmoor", [shell], SHELL_FRAME_END)]
    floor = floor_program(shell)
    if floor:
        screen = os.path.join(workdir, "floor.screen")
        make_floor_screen(shell, workdir, env, screen)
        sides.append(Side("floor", [floor, screen], SHELL_FRAME_END))
        check_same_cells(sides[0], sides[1], workdir, env)
    if dialog:
        sides.append(Side("dialog", box_argv(dialog, "menu"), DIALOG_FRAME_END))
    if whiptail:
        sides.append(Side("whiptail", box_argv(whiptail, "menu"), WHIPTAIL_FRAME_END))
    return sides


def found(path_or_name):
    path = shutil.which(path_or_name) if path_or_name else None
    return os.path.abspath(path) if path else None


def rounds(sides, count, run, seed=None):
    """Runs `run(side)` for every side in each of `count` rounds, the order
    shuffled anew in every round: {name: [value of each round]}."""
    order = list(sides)
    shuffle = random.Random(seed).shuffle
    values = {side.name: [] for side in sides}
    for _ in range(count):
        shuffle(order)
        for side in order:
            values[side.name].append(run(side))
    return values


def spread(values):
    """The median and the quartiles around it."""
    q = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return q[1], q[0], q[2]


def report_paired(values, unit, ours="quilmoor", against=("floor", "dialog", "whiptail"),
                  targets=None):
    """Prints each side's median with its quartiles, then the medians of the
    paired ratios of `ours` to each other side (each round's run against
    the run of the same round, so that load that comes and goes cancels)."""
    targets = targets or {}
    for name, got in values.items():
        median, low, high = spread(got)
        print(f"  {name:9} median {median:8.3f} {unit}  (quartiles {low:.3f} to {high:.3f})")
    for other in against:
        if other not in values or other == ours:
            continue
        ratios = [q / o for q, o in zip(values[ours], values[other])]
        median, low, high = spread(ratios)
        target = f"; target <= {targets[other]:.2f}" if other in targets else ""
        print(f"  {ours} / {other}: median of paired ratios {median:.2f}"
              f"  (quartiles {low:.2f} to {high:.2f}{target})")
