#!/usr/bin/env python3
"""The executable finds its terminal's entry wherever terminfo looks.

Usage: terminfo_places.py path/to/quilmoor

An entry under a name of its own ("qmtest", compiled from xterm-256color
with tic) is put in one place at a time: the directory TERMINFO names, the
second directory of TERMINFO_DIRS, and ~/.terminfo. In each case the shell
in an 80 x 25 pseudo-terminal paints its menu, takes Enter, writes
mnutemp.bat and exits 0. With the entry nowhere it says it cannot use the
terminal type and exits 1; TERM=xterm-256color with none of the variables
set is found in the system's own places.

Exits 77 (skipped) when tic or infocmp is not installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from ptysession import Session  # noqa: E402

MENU = "MB 5 10\nO Only option\nB echo one\nME\n"


def run(shell, workdir, env):
    """Start, paint, Enter, exit: (exit code, what the terminal got)."""
    s = Session([shell], workdir, env)
    try:
        s.read_until(lambda out: b"Only option" in out)
        s.send(b"\r")
    except RuntimeError:
        pass  # no menu: what came instead is in the output
    _, code = s.finish(seconds=10)
    return code, bytes(s.out)


def main():
    shell = os.path.abspath(sys.argv[1])
    tic, infocmp = shutil.which("tic"), shutil.which("infocmp")
    if not tic or not infocmp:
        print("skipped: needs tic and infocmp (Debian package ncurses-bin)")
        return 77
    failures = []
    with tempfile.TemporaryDirectory(prefix="qm-terminfo-") as tmp:
        source = subprocess.run([infocmp, "-x", "xterm-256color"], check=True,
                                capture_output=True, text=True).stdout
        lines = source.splitlines()
        first = next(k for k, line in enumerate(lines) if line.startswith("xterm-256color|"))
        lines[first] = "qmtest|terminal entry of the tests,"
        with open(os.path.join(tmp, "qmtest.src"), "w") as f:
            f.write("\n".join(lines) + "\n")
        entries = os.path.join(tmp, "entries")
        subprocess.run([tic, "-x", "-o", entries, os.path.join(tmp, "qmtest.src")], check=True,
                       capture_output=True)
        empty = os.path.join(tmp, "empty")
        home = os.path.join(tmp, "home")
        os.makedirs(empty)
        os.makedirs(home)
        plainhome = os.path.join(tmp, "plainhome")
        os.makedirs(plainhome)
        shutil.copytree(entries, os.path.join(home, ".terminfo"))

        base = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "HOME": plainhome}
        cases = [
            ("TERMINFO", {"TERM": "qmtest", "TERMINFO": entries}, 0),
            ("TERMINFO_DIRS, second directory",
             {"TERM": "qmtest", "TERMINFO_DIRS": f"{empty}:{entries}"}, 0),
            ("~/.terminfo", {"TERM": "qmtest", "HOME": home}, 0),
            ("the system's places", {"TERM": "xterm-256color"}, 0),
            ("nowhere", {"TERM": "qmtest", "TERMINFO": empty, "TERMINFO_DIRS": empty}, 1),
        ]
        for name, extra, want in cases:
            workdir = os.path.join(tmp, "work")
            os.makedirs(workdir, exist_ok=True)
            with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
                f.write(MENU)
            batch = os.path.join(workdir, "mnutemp.bat")
            if os.path.exists(batch):
                os.remove(batch)
            code, out = run(shell, workdir, {**base, **extra})
            if code != want:
                failures.append(f"{name}: exit code {code}, not {want}; got {out[-300:]!r}")
            elif want == 0 and not os.path.exists(batch):
                failures.append(f"{name}: no mnutemp.bat written")
            elif want == 1 and b'cannot use the terminal type "qmtest"' not in out:
                failures.append(f"{name}: no message; got {out[-300:]!r}")
    for f in failures:
        print("FAIL", f)
    print(f"{len(cases) - len(failures)} of {len(cases)} cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
