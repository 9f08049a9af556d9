#!/usr/bin/env python3
"""End-to-end checks of the launcher with the real shell in tmux (80 x 25).

Usage: launcher_tmux.py path/to/qmoor.bat   (quilmoor stands beside it)

1. One round: Enter on the main menu runs the option's command (a marker
   file gets a line) and the menus come back from a new shell process.
2. While an option's commands run, no shell process is left: one launcher,
   and the commands under it, in a subshell of the launcher.
3. Fifty rounds of choose, run and return leave one launcher and one shell
   in the pane's process tree.
4. Ctrl-C and Ctrl-\ in `sleep 30` stop it, not the launcher; a command
   that fails (or is stopped) shows its status and waits for Enter, with no
   shell running, and Enter brings the menus back.
5. A launcher line in the middle of an option passes control to it: the
   lines before it ran, the lines after it never run, its switches start the
   next shell on another menu file.
6. Esc on that menu shows the exit notice, a key ends it, the launcher
   ends with exit code 1 on a clean screen and the terminal is usable.
7. Before all that, in a folder without a menu file: the launcher shows the
   fatal box, its line on standard error names the folder and where to
   begin, a menu name with ESC [ 6 n and the 8-bit CSI reaches standard
   error escaped; an old mnutemp.bat there never runs when --version, -h
   or --check are given through the launcher.

The failed-command notice stands at the start of a row of its own, after a
Ctrl-C too, and so do the lines an option's command writes.

Exits 77 (skipped) when tmux is not installed.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from process_table import process_table  # noqa: E402
from tmux_pane import Pane, expect, program_argument, terminal_restored  # noqa: E402

MENU = """\
MB 5 10
O Write the marker
MS Appends a line to marker.txt
B echo ran >> marker.txt
O Pause a second
MS Writes paused.txt and sleeps
B echo paused > paused.txt
B sleep 1
O Sleep long
MS Sleeps half a minute
B echo sleeping >> sleeping.txt
B sleep 30
O Fail
MS Ends with status 3
B sh -c 'exit 3'
O Other menu
MS Passes control to the launcher on other.mnu
B echo before >> passed.txt
B qmoor.bat /mother.mnu
B echo after >> passed.txt
O Echo and fail
MS Writes a line to the terminal and fails
B echo café
B false
ME
"""
OTHER = """\
MB 5 10
O The other menu's option
ME
"""
BANNER = "Quillmoor Menu Shell"
MESSAGE = "Appends a line to marker.txt"
ROUNDS = 50


def processes(pane, parents=None):
    """(pid, command name) of every process under the pane's shell; each
    one's parent goes into `parents` when given."""
    root = int(pane.tmux("display-message", "-p", "-t", "e2e", "#{pane_pid}"))
    children, names = {}, {}
    for pid, (ppid, name) in process_table().items():
        children.setdefault(ppid, []).append(pid)
        names[pid] = name
        if parents is not None:
            parents[pid] = ppid
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append((child, names[child]))
            todo.append(child)
    return found


def count(procs, name):
    return sum(1 for _, n in procs if n == name)


def shell_pid(pane):
    pids = [pid for pid, name in processes(pane) if name == "quilmoor"]
    return pids[0] if len(pids) == 1 else None


def line_count(path):
    try:
        with open(path) as f:
            return f.read().count("\n")
    except FileNotFoundError:
        return 0


def marker_lines(workdir):
    try:
        with open(os.path.join(workdir, "marker.txt")) as f:
            return f.read().count("ran\n")
    except FileNotFoundError:
        return 0


def menu_shown(rows):
    """The menu screen painted by a shell that waits for a key: the banner,
    the first option and its message on the bottom bar."""
    return (BANNER in rows[0] and any("Write the marker" in r for r in rows[1:24])
            and rows[24].strip() == MESSAGE)


def wait_for_menu(pane, old_pid):
    """Waits for a shell other than old_pid showing the main menu; its pid."""
    found = []

    def ready():
        pid = shell_pid(pane)
        if pid is None or pid == old_pid or not menu_shown(pane.rows()):
            return False
        found.append(pid)
        return True
    pane.wait_for(ready, "the menus from a new shell")
    return found[-1]


def expect_one_each(pane, what):
    procs = processes(pane)
    expect(count(procs, "qmoor.bat") == 1 and count(procs, "quilmoor") == 1,
           f"{what}: not one launcher and one shell: {procs}", pane)


def one_round(pane, workdir, pid):
    before = marker_lines(workdir)
    pane.keys("Enter")
    pane.wait_for(lambda: marker_lines(workdir) == before + 1, "the marker line")
    return wait_for_menu(pane, pid)


def paused_round(pane, workdir, pid):
    paused = os.path.join(workdir, "paused.txt")
    pane.keys("b")
    pane.wait_for(lambda: os.path.exists(paused), "the second option's commands")
    parents = {}
    procs = processes(pane, parents)
    launchers = [pid for pid, name in procs if name == "qmoor.bat"]
    sleeps = [pid for pid, name in procs if name == "sleep"]
    # The launcher, and its subshell running the commands: sleep's parent.
    expect(len(launchers) == 2 and count(procs, "quilmoor") == 0 and len(sleeps) == 1
           and parents[sleeps[0]] in launchers and parents[parents[sleeps[0]]] in launchers,
           f"while commands run: not one launcher with its commands and no shell: {procs}",
           pane)
    expect(any(r.startswith("working ...") for r in pane.rows()),
           "the menu screen with \"working ...\" is not left while commands run", pane)
    return wait_for_menu(pane, pid)


def failed_prompt(pane, status):
    """The failed-command line, at the start of a row, waits with no shell
    running; Enter goes on."""
    line = f"Command failed (status {status}). Press Enter to return to the menus."
    pane.wait_for(lambda: any(line in r for r in pane.rows()), f"status {status} shown")
    expect(any(r.startswith(line) for r in pane.rows()),
           f"status {status}: the notice does not start a row of its own", pane)
    time.sleep(0.3)
    procs = processes(pane)
    expect(count(procs, "qmoor.bat") == 1 and count(procs, "quilmoor") == 0
           and count(procs, "sleep") == 0,
           f"while the failed status is shown: not the launcher alone: {procs}", pane)
    pane.keys("Enter")


# (what, key of the option, keys sent while its commands run, status shown,
# a row the commands wrote)
STOPPED = [
    ("Ctrl-C in sleep", "c", "C-c", 130, None),
    ("Ctrl-\\ in sleep", "c", "C-\\", 131, None),
    ("a failing command", "d", None, 3, None),
    ("echo, then a failing command", "f", None, 1, "caf\u00e9"),
]


def stopped_rounds(pane, workdir, pid):
    sleeping = os.path.join(workdir, "sleeping.txt")
    for what, option, keys, status, written in STOPPED:
        before = line_count(sleeping)
        pane.keys(option)
        if keys:
            pane.wait_for(lambda: line_count(sleeping) == before + 1
                          and count(processes(pane), "sleep") == 1, f"{what}: the sleep")
            pane.keys(keys)
        if written:
            pane.wait_for(lambda: any(written in r for r in pane.rows()), f"{what}: its line")
            # The shell ends an option's exit on a fresh line below the bar.
            expect(any(r.rstrip() == written for r in pane.rows()),
                   f"{what}: {written!r} does not stand on a row of its own", pane)
        failed_prompt(pane, status)
        pid = wait_for_menu(pane, pid)
        expect_one_each(pane, f"after {what}")
    return pid


def passed_round(pane, workdir):
    passed = os.path.join(workdir, "passed.txt")
    pane.keys("e")
    pane.wait_for(lambda: any("The other menu's option" in r for r in pane.rows()),
                  "the shell on other.mnu")
    expect(open(passed).read() == "before\n", "not only the line before the launcher ran",
           pane)
    expect_one_each(pane, "on other.mnu")


def leave(pane, workdir):
    rc = os.path.join(workdir, "rc.txt")
    menu = pane.rows()
    pane.keys("Escape")
    pane.wait_for(lambda: pane.rows()[3:24] != menu[3:24], "the exit notice")
    expect(not os.path.exists(rc), "the launcher ended before the notice", pane)
    pane.keys("Space")
    expect(pane.exit_code(rc, seconds=20) == "rc=1", "the launcher's exit code is not 1", pane)
    pane.wait_for(lambda: pane.rows()[1].startswith("$"), "the prompt on row 1")
    rows = pane.rows()
    expect(rows[0].strip() == "" and all(r.strip() == "" for r in rows[2:]),
           "the screen is not clean", pane)
    terminal_restored(pane, workdir)


OLD_BATCH = "\r\necho ran >> ran.txt\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu"


def first_contact(pane, launcher, workdir):
    """No menu file in the folder, an old batch file in it."""
    empty = os.path.join(workdir, "empty")
    os.makedirs(empty)
    with open(os.path.join(empty, "mnutemp.bat"), "w", newline="") as f:
        f.write(OLD_BATCH)
    pane.type(f"cd {empty}; {launcher} 2> err.txt; echo \"rc=$?\" > rc.txt")
    expect(pane.exit_code(os.path.join(empty, "rc.txt")) == "rc=1",
           "a missing menu file does not end the launcher with 1", pane)
    expect(any("unable to open menu file quilmoor.mnu" in r for r in pane.rows()),
           "no fatal box", pane)
    err = open(os.path.join(empty, "err.txt")).read()
    expect(err.startswith("quilmoor: unable to open menu file quilmoor.mnu (looked in "
                          + empty + "; ") and "man quilmoor.mnu" in err
           and "examples" in err and err.count("\n") == 1,
           f"the error line does not say where to begin: {err!r}", pane)

    pane.type("clear")
    pane.type(f"{launcher} /m \"$(printf 'x\\033[6n\\233')\" 2> err.txt;"
              " echo \"rc=$?\" > rc2.txt")
    expect(pane.exit_code(os.path.join(empty, "rc2.txt")) == "rc=1", "no exit code 1", pane)
    err = open(os.path.join(empty, "err.txt"), "rb").read()
    expect(err.startswith(b"quilmoor: unable to open menu file x\\033[6n\\233 (")
           and not any(b in err for b in (b"\x1b", b"\x9b")),
           f"the controls of a name reach standard error raw: {err!r}", pane)

    for n, option in enumerate(["--version", "-h", "--check"]):
        pane.type("clear")
        rc = os.path.join(empty, f"rc-answer{n}.txt")
        pane.type(f"{launcher} {option} > out.txt 2>&1; echo \"rc=$?\" > {rc}")
        want = "rc=1" if option == "--check" else "rc=0"
        expect(pane.exit_code(rc) == want, f"{option}: not {want}", pane)
        out = open(os.path.join(empty, "out.txt")).read()
        expect(not os.path.exists(os.path.join(empty, "ran.txt")) and "no terminal" not in out
               and out.count("Quillmoor ") <= 1 and out.count("Usage:") <= 1,
               f"{option}: the old mnutemp.bat ran: {out!r}", pane)
    pane.type("clear")


def main():
    launcher = program_argument(__doc__)
    with tempfile.TemporaryDirectory(prefix="qm-launcher-") as workdir:
        with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
            f.write(MENU)
        with open(os.path.join(workdir, "other.mnu"), "w") as f:
            f.write(OTHER)
        pane = Pane(workdir)
        try:
            pane.start("screen")
            first_contact(pane, launcher, workdir)
            pane.type(f'cd {workdir}; {launcher}; echo "rc=$?" > rc.txt')
            pid = wait_for_menu(pane, None)
            expect_one_each(pane, "at the start")
            pid = one_round(pane, workdir, pid)
            pid = paused_round(pane, workdir, pid)
            for n in range(ROUNDS):
                pid = one_round(pane, workdir, pid)
                if n % 10 == 0:
                    expect_one_each(pane, f"round {n + 2}")
            expect(marker_lines(workdir) == ROUNDS + 1, "not one marker line a round", pane)
            expect_one_each(pane, f"after {ROUNDS} rounds")
            pid = stopped_rounds(pane, workdir, pid)
            passed_round(pane, workdir)
            leave(pane, workdir)
        finally:
            pane.stop()
    print("ok")


if __name__ == "__main__":
    main()
