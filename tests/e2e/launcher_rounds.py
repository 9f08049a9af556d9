#!/usr/bin/env python3
"""The launcher's rounds, with a stand-in shell and with the real one.

Usage: launcher_rounds.py path/to/qmoor.bat

A copy of the launcher runs beside a stand-in `quilmoor` that logs its
arguments and its directory, writes the next prepared mnutemp.bat, tells the
launcher the same bytes through the descriptor QUILLMOOR_LAUNCHER_FD names,
and exits 0, or exits with a given code when none is left. Checks, as a
table of cases: the arguments of the next round are the launcher line's
words, never expanded (split on blanks, or, when they begin with an option,
with sh's quotes and backslashes); the launcher is recognised with any case,
directory, drive or without ".bat"; trailing blank lines do not count; the
first launcher line passes control wherever it stands, so the lines after it
never run; failing commands do not end the rounds (no prompt without a
terminal); the commands run in the current directory and a "cd" among them
does not move the next round; lines without a launcher line run whole and
end the launcher with their status; any other exit code of the shell ends
it; only what the shell told runs: a batch file it wrote and did not tell
runs nothing (exit 0), one written over after the telling runs as told; the
commands see none of the launcher's variables, functions or arguments.
Started as `sh bin/qmoor.bat` with CDPATH, IFS, ENV and BASH_ENV set as a
login may set them, or with standard output closed, the rounds go on as ever.

With the real shell beside the launcher: an old mnutemp.bat stays unread and
unrun when the launcher is given --version, -V, -h, --help or --check; the
shell answers once and the launcher ends with its status. In a
pseudo-terminal: with `autotempbat` naming another file, with and without
an old mnutemp.bat, the option chosen runs and nothing else; a shell killed
while its menus show, after a round has left its batch file behind, ends
the launcher with its status and runs nothing; two launchers in one folder
on two menu files, Enter pressed in both at once for a hundred rounds: each
runs its own shell's command every round and never the other's.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from process_table import process_table  # noqa: E402
from pty_session import Session  # noqa: E402

STANDIN = r"""#!/bin/sh
here=${0%/*}
n=$(cat "$here/count"); n=$((n + 1)); echo "$n" > "$here/count"
{ echo "round $n in $(pwd):"; for a in "$@"; do echo "[$a]"; done; } >> "$here/log"
if [ -f "$here/round$n.bat" ]; then
  # As the shell does: the batch file written, and the same bytes told.
  cp "$here/round$n.bat" mnutemp.bat
  case $(cat "$here/how") in
    untold) ;;
    other) cat "$here/round$n.bat" >&"$QUILLMOOR_LAUNCHER_FD"; cp "$here/other.bat" mnutemp.bat ;;
    *) cat "$here/round$n.bat" >&"$QUILLMOOR_LAUNCHER_FD" ;;
  esac
  exit 0
fi
exit "$(cat "$here/final")"
"""

TOLD = "\r\necho told > out.txt\r\nqmoor.bat /ma.mnu"
# What the stand-in writes over mnutemp.bat after it has told TOLD.
OTHER = "\r\necho other > other.txt\r\nqmoor.bat /mb.mnu"
# The commands write what they see of the launcher's own.
SEEN = ("\r\necho \"[${told-}${own-}${shell-}${commands-}][$#][${QUILLMOOR_LAUNCHER_FD-}]\" > seen.txt"
        "\r\ncommand -v lower callsself >> seen.txt\r\nqmoor.bat /ma.mnu")

# (name, batch files in order, shell's exit code at the end, launcher's exit
# code, expected log, {file: text or None for none} written by the commands,
# how the stand-in tells: told, untold (only the file is written), other
# (the file written over after the telling), login (told, started as a
# login would) or closed (told, the launcher started with standard output
# closed))
CASES = [
    ("words are not expanded",
     ["\r\necho one > out.txt\r\nQMOOR.BAT /m$HOME /c`id` * '?' \"a b\""],
     1, 1,
     "round 1 in W:\nround 2 in W:\n[/m$HOME]\n[/c`id`]\n[*]\n['?']\n[\"a]\n[b\"]\n",
     {"out.txt": "one\n"}),
    ("any spelling of the launcher, blank lines after it",
     ["\r\nc:\\bin\\qmoor.bat /ma.mnu\r\n\r\n  ",
      "\r\n/usr/local/bin/Qmoor.Bat /mb.mnu /cb.cfg",
      "\r\nqmoor /mc.mnu"],
     1, 1,
     "round 1 in W:\nround 2 in W:\n[/ma.mnu]\nround 3 in W:\n[/mb.mnu]\n[/cb.cfg]\n"
     "round 4 in W:\n[/mc.mnu]\n",
     {}),
    ("commands run here, a cd among them stays in its round",
     ["\r\ncd sub\r\npwd > where.txt\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu"],
     1, 1,
     "round 1 in W:\nround 2 in W:\n[/mquilmoor.mnu]\n[/cconfig.mnu]\n",
     {"sub/where.txt": "W/sub\n"}),
    ("a last line that is not the launcher ends it with the commands' status",
     ["\r\necho last > out.txt\r\nsh -c 'exit 5'"],
     1, 5,
     "round 1 in W:\n",
     {"out.txt": "last\n"}),
    ("another exit code of the shell ends it",
     [],
     3, 3,
     "round 1 in W:\n",
     {}),
    ("a launcher line in the middle passes control, the lines after it never run",
     ["\r\necho before > a.txt\r\nqmoor.bat /mother.mnu\r\necho after > b.txt\r\n"
      "qmoor.bat /mquilmoor.mnu /cconfig.mnu",
      "\r\nQmoor /mx.mnu\r\necho after > c.txt"],
     1, 1,
     "round 1 in W:\nround 2 in W:\n[/mother.mnu]\nround 3 in W:\n[/mx.mnu]\n",
     {"a.txt": "before\n", "b.txt": None, "c.txt": None}),
    ("a last command naming the launcher before the closing line takes over",
     ["\r\necho one > a.txt\r\nqmoor.bat\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu"],
     1, 1,
     "round 1 in W:\nround 2 in W:\n",
     {"a.txt": "one\n"}),
    ("options keep sh-quoted names whole, never expanded",
     ["\r\n" r"""qmoor.bat -m 'My Menus/a b.mnu' --config="x's \"q\" \$1.cfg" -c a\ b"""
      r""" -e '$HOME;id' `id` > x.txt"""],
     1, 1,
     "round 1 in W:\nround 2 in W:\n[-m]\n[My Menus/a b.mnu]\n[--config=x's \"q\" $1.cfg]\n"
     "[-c]\n[a b]\n[-e]\n[$HOME;id]\n[`id`]\n[>]\n[x.txt]\n",
     {"x.txt": None}),
    ("failing commands do not end the rounds",
     ["\r\nsh -c 'kill -TERM $$'\r\nfalse\r\nqmoor.bat /ma.mnu"],
     1, 1,
     "round 1 in W:\nround 2 in W:\n[/ma.mnu]\n",
     {}),
    ("a batch file written and not told runs nothing", [TOLD], 1, 0, "round 1 in W:\n",
     {"out.txt": None}, "untold"),
    ("what was told runs, not what the file holds now", [TOLD], 1, 1,
     "round 1 in W:\nround 2 in W:\n[/ma.mnu]\n", {"out.txt": "told\n", "other.txt": None},
     "other"),
    ("the commands see nothing of the launcher's", [SEEN], 1, 1,
     "round 1 in W:\nround 2 in W:\n[/ma.mnu]\n", {"seen.txt": "[][0][]\n"}),
    ("exit among the commands ends their round only",
     ["\r\necho one > a.txt\r\nexit 4\r\necho two > b.txt\r\nqmoor.bat /ma.mnu"],
     1, 1, "round 1 in W:\nround 2 in W:\n[/ma.mnu]\n", {"a.txt": "one\n", "b.txt": None}),
    ("standard output closed: the rounds go on",
     ["\r\necho one > out.txt\r\nqmoor.bat /ma.mnu"],
     1, 1,
     "round 1 in W:\nround 2 in W:\n[/ma.mnu]\n",
     {"out.txt": "one\n"}, "closed"),
    ("a login's CDPATH, IFS, ENV and BASH_ENV change nothing",
     ["\r\necho one > out.txt\r\nqmoor.bat /ma.mnu /cb.cfg"],
     1, 1,
     "round 1 in W:\nround 2 in W:\n[/ma.mnu]\n[/cb.cfg]\n",
     {"out.txt": "one\n", "sourced.txt": None}, "login"),
]

# The environment of a login shell: CDPATH that makes cd print where it
# went, an IFS without blanks, start-up files for interactive shells.
LOGIN = {"CDPATH": ".", "IFS": "/x", "ENV": "W/env.sh", "BASH_ENV": "W/env.sh"}


def run_case(launcher, name, batches, final, want_rc, want_log, want_files, how="told"):
    with tempfile.TemporaryDirectory(prefix="qm-rounds-") as tmp:
        tmp = os.path.realpath(tmp)
        work = os.path.join(tmp, "work")
        # Called by a name relative to the work folder, so that CDPATH could
        # apply to the launcher's own cd.
        bindir = os.path.join(work if how == "login" else tmp, "bin")
        os.makedirs(bindir)
        os.makedirs(os.path.join(work, "sub"))
        shutil.copy(launcher, os.path.join(bindir, "qmoor.bat"))
        shell = os.path.join(bindir, "quilmoor")
        with open(shell, "w") as f:
            f.write(STANDIN)
        os.chmod(shell, 0o755)
        for path, text in (("count", "0\n"), ("final", f"{final}\n"), ("log", ""),
                           ("how", how)):
            with open(os.path.join(bindir, path), "w") as f:
                f.write(text)
        for n, text in enumerate(batches, 1):
            with open(os.path.join(bindir, f"round{n}.bat"), "wb") as f:
                f.write(text.encode())
        with open(os.path.join(bindir, "other.bat"), "wb") as f:
            f.write(OTHER.encode())
        env = {"PATH": "/usr/bin:/bin", "HOME": "/home/nobody"}
        command = [os.path.join(bindir, "qmoor.bat")]
        if how == "login":
            env.update({k: v.replace("W", work) for k, v in LOGIN.items()})
            with open(os.path.join(work, "env.sh"), "w") as f:
                f.write(f"echo sourced >> {work}/sourced.txt\n")
            command = ["sh", "bin/qmoor.bat"]
        if how == "closed":
            command = ["sh", "-c", 'exec "$0" >&-', command[0]]
        run = subprocess.run(command, cwd=work, env=env,
                             stdin=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                             timeout=30)
        rc = run.returncode
        with open(os.path.join(bindir, "log")) as f:
            log = f.read().replace(work, "W")
        failures = []
        if "qmoor.bat:" in run.stderr:
            failures.append(f"the launcher complained: {run.stderr!r}")
        if rc != want_rc:
            failures.append(f"exit code {rc}, not {want_rc}")
        if log != want_log:
            failures.append(f"log:\n{log}--- not:\n{want_log}")
        for path, text in want_files.items():
            try:
                with open(os.path.join(work, path)) as f:
                    got = f.read().replace(work, "W")
            except FileNotFoundError:
                got = None
            if got != text:
                failures.append(f"{path} holds {got!r}, not {text!r}")
        return [f"{name}: {failure}" for failure in failures]


# An old batch file that a start must never run: it writes a marker and
# calls the launcher again.
OLD_BATCH = "\r\necho ran >> ran.txt\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu"
GOOD_MENU = "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n"

# (arguments, a menu file to write or None, exit code, how stdout begins)
ANSWERS = [
    (["--version"], None, 0, "Quillmoor "),
    (["-V"], None, 0, "Quillmoor "),
    (["-h"], None, 0, "Usage: quilmoor"),
    (["--help"], None, 0, "Usage: quilmoor"),
    (["--check"], GOOD_MENU, 0, ""),
    (["-m", "quilmoor.mnu", "--check"], None, 1, ""),
]


def answer_case(launcher, args, menu, want_rc, want_out):
    name = " ".join(args) + (" with a menu" if menu else "")
    with tempfile.TemporaryDirectory(prefix="qm-answers-") as tmp:
        for path, text in (("mnutemp.bat", OLD_BATCH), ("quilmoor.mnu", menu)):
            if text is not None:
                with open(os.path.join(tmp, path), "w", newline="") as f:
                    f.write(text)
        run = subprocess.run([launcher] + args, cwd=tmp, stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, timeout=30,
                             env={"PATH": "/usr/bin:/bin", "HOME": tmp})
        failures = []
        if run.returncode != want_rc:
            failures.append(f"exit code {run.returncode}, not {want_rc}")
        if not run.stdout.startswith(want_out) or (want_out and run.stdout.count(want_out) != 1):
            failures.append(f"stdout {run.stdout!r}")
        if "no terminal" in run.stderr:
            failures.append(f"the shell ran again: {run.stderr!r}")
        if os.path.exists(os.path.join(tmp, "ran.txt")):
            failures.append("the old mnutemp.bat ran")
        with open(os.path.join(tmp, "mnutemp.bat"), newline="") as f:
            if f.read() != OLD_BATCH:
                failures.append("the old mnutemp.bat was changed")
        return [f"{name}: {failure}" for failure in failures]


# The real shell in a pseudo-terminal: one option that writes its name and
# the launcher's process ($$ in the commands' subshell) to ran.txt.
MESSAGE = "Message of the round"


def real_menu(word):
    return f"MB 5 10\r\nO Run {word}\r\nMS {MESSAGE}\r\nB echo {word} $$ >> ran.txt\r\nME\r\n"


def pty_env(home):
    return {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "LANG": "C.UTF-8", "HOME": home}


def painted(session, mark):
    """Waits until a shell has painted its menus after out[mark]."""
    session.read_until(lambda out: MESSAGE.encode() in out[mark:])


def choose(session):
    """Enter on the option; the next shell's menus painted."""
    mark = len(session.out)
    session.send(b"\r")
    painted(session, mark)


def leave(session):
    """Esc and a key on the exit notice: the launcher's exit code."""
    session.send(b"\x1b")
    time.sleep(0.3)
    session.send(b" ")
    return session.finish(seconds=10)[1]


def ran(workdir):
    try:
        with open(os.path.join(workdir, "ran.txt")) as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def shell_of(launcher_pid):
    """The pid of the quilmoor the launcher runs, or None."""
    for pid, (parent, name) in process_table().items():
        if name == "quilmoor" and parent == launcher_pid:
            return pid
    return None


# (name, configuration file or None, an old mnutemp.bat left in the folder)
AUTOTEMPBAT = [
    ("autotempbat names run.bat, an old mnutemp.bat there", "autotempbat=run.bat\r\n", True),
    ("autotempbat names run.bat, no mnutemp.bat", "autotempbat=run.bat\r\n", False),
    ("the default name over an old mnutemp.bat", None, True),
]


def autotempbat_case(launcher, name, config, old):
    with tempfile.TemporaryDirectory(prefix="qm-autotemp-") as work:
        files = {"quilmoor.mnu": real_menu("fresh"), "config.mnu": config,
                 "mnutemp.bat": OLD_BATCH if old else None}
        for path, text in files.items():
            if text is not None:
                with open(os.path.join(work, path), "w", newline="") as f:
                    f.write(text)
        s = Session([launcher], work, pty_env(work))
        painted(s, 0)
        choose(s)
        choose(s)
        code = leave(s)
        failures = []
        if code != 1:
            failures.append(f"exit code {code}, not 1")
        if ran(work) != [f"fresh {s.pid}"] * 2:
            failures.append(f"ran.txt: {ran(work)}")
        written = "run.bat" if config else "mnutemp.bat"
        if not os.path.exists(os.path.join(work, written)):
            failures.append(f"{written} was not written")
        if config and old and open(os.path.join(work, "mnutemp.bat"), newline="").read() \
                != OLD_BATCH:
            failures.append("the old mnutemp.bat was changed")
        return [f"{name}: {failure}" for failure in failures]


# (name, signal) sent to the shell while its menus show, after one round.
KILLED = [("killed", 9), ("terminated", 15), ("hung up", 1)]


def killed_case(launcher, name, number):
    with tempfile.TemporaryDirectory(prefix="qm-killed-") as work:
        with open(os.path.join(work, "quilmoor.mnu"), "w", newline="") as f:
            f.write(real_menu("once"))
        s = Session([launcher], work, pty_env(work))
        painted(s, 0)
        choose(s)
        pid = shell_of(s.pid)
        failures = []
        if pid is None:
            return [f"{name}: no shell under the launcher"]
        os.kill(pid, number)
        _, code = s.finish(seconds=10)
        if code == 0:
            failures.append("the launcher ended 0")
        if ran(work) != [f"once {s.pid}"]:
            failures.append(f"ran.txt: {ran(work)}")
        return [f"{name}: {failure}" for failure in failures]


def two_launchers(launcher, name, rounds=100):
    """Two sessions in one folder, Enter in both within a millisecond."""
    with tempfile.TemporaryDirectory(prefix="qm-two-") as work:
        for word in ("one", "two"):
            with open(os.path.join(work, f"{word}.mnu"), "w", newline="") as f:
                f.write(real_menu(word))
        sessions = [Session([launcher, "-m", f"{word}.mnu"], work, pty_env(work))
                    for word in ("one", "two")]
        for s in sessions:
            painted(s, 0)
        for _ in range(rounds):
            marks = [len(s.out) for s in sessions]
            for s in sessions:
                s.send(b"\r")
            for s, mark in zip(sessions, marks):
                painted(s, mark)
        codes = [leave(s) for s in sessions]
        lines = ran(work)
        failures = []
        if codes != [1, 1]:
            failures.append(f"exit codes {codes}")
        for word, s in zip(("one", "two"), sessions):
            own = sum(1 for line in lines if line == f"{word} {s.pid}")
            if own != rounds:
                failures.append(f"launcher {word} ran its own command {own} times in {rounds}")
        strays = [line for line in lines
                  if line not in (f"one {sessions[0].pid}", f"two {sessions[1].pid}")]
        if strays:
            failures.append(f"{len(strays)} commands ran in the other session: {strays[:3]}")
        return [f"{name}: {failure}" for failure in failures]


def in_time(run, launcher, name, *case):
    """A case of the real shell; a wait that timed out is its failure, and
    what it started is stopped."""
    started = []
    real_session = Session.__init__

    def kept(self, *args, **kwargs):
        real_session(self, *args, **kwargs)
        started.append(self)
    Session.__init__ = kept
    try:
        return run(launcher, name, *case)
    except RuntimeError as e:
        return [f"{name}: {str(e)[:300]}"]
    finally:
        Session.__init__ = real_session
        for s in started:
            if s.status is None:
                s.kill()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    launcher = os.path.abspath(sys.argv[1])
    failures = []
    for case in CASES:
        failures += run_case(launcher, *case)
    if os.access(os.path.join(os.path.dirname(launcher), "quilmoor"), os.X_OK):
        for case in ANSWERS:
            failures += answer_case(launcher, *case)
        for run, cases in ((autotempbat_case, AUTOTEMPBAT), (killed_case, KILLED),
                           (two_launchers, [("two launchers in one folder",)])):
            for case in cases:
                failures += in_time(run, launcher, *case)
    else:
        print("skipped: the real shell's rounds (no quilmoor beside the launcher)")
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
