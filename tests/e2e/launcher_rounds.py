#!/usr/bin/env python3
"""The launcher's rounds with a stand-in shell, without a terminal.

Usage: launcher_rounds.py path/to/qmoor.bat

A copy of the launcher runs beside a stand-in `quilmoor` that logs its
arguments and its directory, writes the next prepared mnutemp.bat and exits 0,
or exits with a given code when none is left. Checks, as a table of cases:
the arguments of the next round are the last line's words, never expanded;
the launcher is recognised with any case, directory, drive or without
".bat"; trailing blank lines do not count; the commands run in the current
directory and a "cd" among them does not move the next round; a last line
that is not the launcher runs with the others and ends the launcher with
their status; any other exit code of the shell ends it.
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
if [ -f "$here/round$n.bat" ]; then cp "$here/round$n.bat" mnutemp.bat; exit 0; fi
exit "$(cat "$here/final")"
"""

# (name, batch files in order, shell's exit code at the end, launcher's exit
# code, expected log, {file: text} written by the commands)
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
]


def run_case(launcher, name, batches, final, want_rc, want_log, want_files):
    with tempfile.TemporaryDirectory(prefix="qm-rounds-") as tmp:
        tmp = os.path.realpath(tmp)
        bindir, work = os.path.join(tmp, "bin"), os.path.join(tmp, "work")
        os.makedirs(bindir)
        os.makedirs(os.path.join(work, "sub"))
        shutil.copy(launcher, os.path.join(bindir, "qmoor.bat"))
        shell = os.path.join(bindir, "quilmoor")
        with open(shell, "w") as f:
            f.write(STANDIN)
        os.chmod(shell, 0o755)
        for path, text in (("count", "0\n"), ("final", f"{final}\n"), ("log", "")):
            with open(os.path.join(bindir, path), "w") as f:
                f.write(text)
        for n, text in enumerate(batches, 1):
            with open(os.path.join(bindir, f"round{n}.bat"), "wb") as f:
                f.write(text.encode())
        env = {"PATH": "/usr/bin:/bin", "HOME": "/home/nobody"}
        rc = subprocess.run([os.path.join(bindir, "qmoor.bat")], cwd=work, env=env,
                            stdin=subprocess.DEVNULL, timeout=30).returncode
        with open(os.path.join(bindir, "log")) as f:
            log = f.read().replace(work, "W")
        failures = []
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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    launcher = os.path.abspath(sys.argv[1])
    failures = []
    for case in CASES:
        failures += run_case(launcher, *case)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
