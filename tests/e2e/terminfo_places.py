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

Entries whose strings the terminfo library cannot fill in sensibly (a
width of 13 digits, a parameter taken as a string, a width of a billion),
in each of those places, are used all the same: the shell paints its menu
and exits 0. So does a terminal that reports 0 x 0 where LINES and COLUMNS,
or the entry, say 100000000 x 100000000. TERMINFO holding an entry itself
(hex:) is refused with a message and exit code 1.

Exits 77 (skipped) when tic or infocmp is not installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pty_session import Session  # noqa: E402

MENU = "MB 5 10\nO Only option\nB echo one\nME\n"


def run(shell, workdir, env, size=(25, 80)):
    """Start, paint, Enter, exit: (exit code, what the terminal got)."""
    s = Session([shell], workdir, env, rows=size[0], cols=size[1])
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
        entries = os.path.join(tmp, "entries")

        def compile_entry(name, changes):
            """The xterm-256color entry as `name`, with capabilities changed."""
            fields = []
            for line in source.splitlines():
                if line.startswith("#"):
                    continue
                if line.startswith("xterm-256color|"):
                    line = f"{name}|terminal entry of the tests,"
                fields += [f.strip() for f in line.split(",") if f.strip()]
            fields = [f for f in fields if f.split("=")[0].split("#")[0] not in changes]
            fields += [f"{cap}{value}" for cap, value in changes.items()]
            text = fields[0] + ",\n" + "".join(f"\t{f},\n" for f in fields[1:])
            path = os.path.join(tmp, name + ".src")
            with open(path, "w") as f:
                f.write(text)
            subprocess.run([tic, "-x", "-o", entries, path], check=True, capture_output=True)

        compile_entry("qmtest", {})
        compile_entry("qmwidth", {"setaf": "=\\E[%p1%4444440000400.dm"})
        compile_entry("qmstring", {"setaf": "=%p1%s", "setab": "=%p1%s", "rep": "=%p1%s"})
        compile_entry("qmhuge", {"setaf": "=\\E[%p1%0999999999dm"})
        compile_entry("qmsize", {"lines": "#100000000", "cols": "#100000000"})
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
            ("a 13-digit width, TERMINFO", {"TERM": "qmwidth", "TERMINFO": entries}, 0),
            ("a 13-digit width, ~/.terminfo", {"TERM": "qmwidth", "HOME": home}, 0),
            ("string parameters, TERMINFO", {"TERM": "qmstring", "TERMINFO": entries}, 0),
            ("string parameters, ~/.terminfo", {"TERM": "qmstring", "HOME": home}, 0),
            ("string parameters, TERMINFO_DIRS",
             {"TERM": "qmstring", "TERMINFO_DIRS": f"{empty}:{entries}"}, 0),
            ("a width of a billion", {"TERM": "qmhuge", "TERMINFO": entries}, 0),
            ("LINES and COLUMNS of 10^8 on a 0 x 0 terminal",
             {"TERM": "xterm-256color", "LINES": "100000000", "COLUMNS": "100000000"}, 0, (0, 0)),
            ("the entry's size of 10^8 on a 0 x 0 terminal",
             {"TERM": "qmsize", "TERMINFO": entries}, 0, (0, 0)),
            ("a terminal of 5000 x 5000", {"TERM": "xterm-256color"}, 0, (5000, 5000)),
            ("TERMINFO holding an entry", {"TERM": "qmtest", "TERMINFO": "hex:1e02"}, 1),
        ]
        for name, extra, want, *size in cases:
            workdir = os.path.join(tmp, "work")
            os.makedirs(workdir, exist_ok=True)
            with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
                f.write(MENU)
            batch = os.path.join(workdir, "mnutemp.bat")
            if os.path.exists(batch):
                os.remove(batch)
            code, out = run(shell, workdir, {**base, **extra}, *size)
            if code != want:
                failures.append(f"{name}: exit code {code}, not {want}; got {out[-300:]!r}")
            elif want == 0 and not os.path.exists(batch):
                failures.append(f"{name}: no mnutemp.bat written")
            elif want == 1 and "hex:" in extra.get("TERMINFO", ""):
                if b"quilmoor: TERMINFO holds a terminal entry itself" not in out:
                    failures.append(f"{name}: no message; got {out[-300:]!r}")
            elif want == 1 and b'cannot use the terminal type "qmtest"' not in out:
                failures.append(f"{name}: no message; got {out[-300:]!r}")
    for f in failures:
        print("FAIL", f)
    print(f"{len(cases) - len(failures)} of {len(cases)} cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
