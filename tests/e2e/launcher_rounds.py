#!/usr/bin/env python3
"""The launcher's rounds with a stand-in shell, without a terminal.

Usage: launcher_rounds.py path/to/qmoor.bat

A copy of the launcher runs beside a stand-in `quilmoor` that logs its
arguments and its directory, writes the next prepared mnutemp.bat and exits 0,
or exits with a given code when none is left. Checks, as a table of cases:
the arguments of the next round are the launcher line's words, never
expanded (split on blanks, or, when they begin with an option, with sh's
quotes and backslashes); the launcher is recognised with any case, directory, drive or
without ".bat"; trailing blank lines do not count; the first launcher line
passes control wherever it stands, so the lines after it never run; failing
commands do not end the rounds (no prompt without a terminal); the commands
run in the current directory and a "cd" among them does not move the next
round; a file without a launcher line runs whole and ends the launcher with
its status; any other exit code of the shell ends it; a mnutemp.bat that is
a symlink, a directory or another user's file is refused (exit 1, nothing
run); a file that was read is empty when the next round starts, and gone
once the launcher has ended. Started as `sh bin/qmoor.bat`
with CDPATH, IFS, ENV and BASH_ENV set as a login may set them, the rounds
go on as ever.

With the real shell beside the launcher: an old mnutemp.bat stays unread and
unrun when the launcher is given --version, -V, -h, --help or --check; the
shell answers once and the launcher ends with its status.
"""
import os
import shutil
import subprocess
import sys
import tempfile

STANDIN = r"""#!/bin/sh
here=${0%/*}
n=$(cat "$here/count"); n=$((n + 1)); echo "$n" > "$here/count"
{ echo "round $n in $(pwd):"; for a in "$@"; do echo "[$a]"; done; } >> "$here/log"
if [ -s mnutemp.bat ]; then echo "round $n" >> "$here/full"; fi
if [ -f "$here/round$n.bat" ]; then
  case $(cat "$here/how") in
    symlink) ln -s "$here/round$n.bat" mnutemp.bat ;;
    directory) mkdir mnutemp.bat ;;
    foreign) cp "$here/round$n.bat" mnutemp.bat; chown 65534:65534 mnutemp.bat ;;
    *) cp "$here/round$n.bat" mnutemp.bat ;;
  esac
  exit 0
fi
exit "$(cat "$here/final")"
"""

REFUSED = "\r\necho ran > out.txt\r\nqmoor.bat /ma.mnu"

# (name, batch files in order, shell's exit code at the end, launcher's exit
# code, expected log, {file: text or None for none} written by the commands,
# how the stand-in leaves mnutemp.bat: copy, symlink, directory or foreign)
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
    ("a symlink is refused", [REFUSED], 1, 1, "round 1 in W:\n", {"out.txt": None}, "symlink"),
    ("a directory is refused", [REFUSED], 1, 1, "round 1 in W:\n", {"out.txt": None},
     "directory"),
    ("another user's file is refused", [REFUSED], 1, 1, "round 1 in W:\n", {"out.txt": None},
     "foreign"),
    ("a login's CDPATH, IFS, ENV and BASH_ENV change nothing",
     ["\r\necho one > out.txt\r\nqmoor.bat /ma.mnu /cb.cfg"],
     1, 1,
     "round 1 in W:\nround 2 in W:\n[/ma.mnu]\n[/cb.cfg]\n",
     {"out.txt": "one\n", "sourced.txt": None}, "login"),
]

# The environment of a login shell: CDPATH that makes cd print where it
# went, an IFS without blanks, start-up files for interactive shells.
LOGIN = {"CDPATH": ".", "IFS": "/x", "ENV": "W/env.sh", "BASH_ENV": "W/env.sh"}


def run_case(launcher, name, batches, final, want_rc, want_log, want_files, how="copy"):
    if how == "foreign" and os.geteuid() != 0:
        print(f"skipped: {name} (needs root to give a file to another user)")
        return []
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
        env = {"PATH": "/usr/bin:/bin", "HOME": "/home/nobody"}
        command = [os.path.join(bindir, "qmoor.bat")]
        if how == "login":
            env.update({k: v.replace("W", work) for k, v in LOGIN.items()})
            with open(os.path.join(work, "env.sh"), "w") as f:
                f.write(f"echo sourced >> {work}/sourced.txt\n")
            command = ["sh", "bin/qmoor.bat"]
        run = subprocess.run(command, cwd=work, env=env,
                             stdin=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                             timeout=30)
        rc = run.returncode
        with open(os.path.join(bindir, "log")) as f:
            log = f.read().replace(work, "W")
        failures = []
        refused = how not in ("copy", "login")
        if not refused and os.path.lexists(os.path.join(work, "mnutemp.bat")):
            failures.append("mnutemp.bat is left after it was read")
        if os.path.exists(os.path.join(bindir, "full")):
            failures.append("a round started beside a batch file that was read and not emptied")
        if refused != ("mnutemp.bat is not a regular file of your own" in run.stderr):
            failures.append(f"stderr: {run.stderr!r}")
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
    else:
        print("skipped: the answering options (no quilmoor beside the launcher)")
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
