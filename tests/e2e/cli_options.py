#!/usr/bin/env python3
"""The real executable's answers that need no terminal.

Usage: cli_options.py path/to/quilmoor

--help, --version, usage errors and --check run with standard input from
/dev/null, standard output and error on pipes and no TERM: each gives its
exit code and its text, and never a byte of terminal control. A table of
cases; --check against a good pair of files, a configuration line without
"=", a menu file that stops at a line, both at once, a missing menu file,
a directory, a file without a menu block, files with warnings only (a flag
switched on and then given a bad value among them), and shortened and
encoded names; control characters in arguments are written
escaped.
"""
import os
import subprocess
import sys
import tempfile

GOOD_MENU = "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n"

# (name, arguments, files, exit code, stdout test, expected stderr)
CASES = [
    ("help", ["--help"], {}, 0, lambda out: "-m, --menu=FILE" in out and "Alt-E" in out, ""),
    ("help, short", ["-h"], {}, 0, lambda out: out.startswith("Usage: quilmoor"), ""),
    ("version", ["--version"], {}, 0, lambda out: out.startswith("Quillmoor ")
     and out.count("\n") == 1, ""),
    ("version, short", ["-V"], {}, 0, lambda out: out.startswith("Quillmoor "), ""),
    ("unknown option", ["--bogus"], {}, 2, lambda out: out == "",
     "quilmoor: unknown option '--bogus' (quilmoor --help lists the options)\n"),
    ("-m without a name", ["-m"], {}, 2, lambda out: out == "",
     "quilmoor: option '-m' needs a file name (quilmoor --help lists the options)\n"),
    ("--menu= empty", ["--menu="], {}, 2, lambda out: out == "",
     "quilmoor: option '--menu' needs a file name (quilmoor --help lists the options)\n"),
    ("help where it stands", ["--help", "extra"], {}, 0,
     lambda out: out.startswith("Usage: quilmoor"), ""),
    ("check, shortened and encoded names", ["--check", "--conf=a b.cfg", "--menu-encoded=%41"],
     {"a b.cfg": "usemouse=y\r\n", "A": GOOD_MENU}, 0, lambda out: out == "", ""),
    ("check, good files", ["--check", "-m", "My Menu.mnu"], {"My Menu.mnu": GOOD_MENU}, 0,
     lambda out: out == "", ""),
    ("check, configuration line", ["--check", "-c", "a.cfg", "-m", "m.mnu"],
     {"a.cfg": "usemouse=y\r\nhello\r\n", "m.mnu": GOOD_MENU}, 1, lambda out: out == "",
     "a.cfg:2: error in configuration file a.cfg at line 2\n"),
    ("check, both files", ["--check", "--config=a.cfg", "--menu=m.mnu"],
     {"a.cfg": "\r\nhello\r\n", "m.mnu": "MB 5 10\r\nO x\r\nB " + "x" * 70 + "\r\nME\r\n"}, 1,
     lambda out: out == "",
     "a.cfg:2: error in configuration file a.cfg at line 2\n"
     "m.mnu:3: Max line length exceeded (60 ) at line 3 in m.mnu\n"),
    ("check, missing menu file", ["--check"], {}, 1, lambda out: out == "",
     "quilmoor.mnu: unable to open menu file quilmoor.mnu\n"),
    ("check, a directory", ["--check", "-m", "menus"], {"menus/x": ""}, 1,
     lambda out: out == "", "menus: unable to open menu file menus\n"),
    ("check, no menu block", ["--check"], {"quilmoor.mnu": "C nothing\r\nB echo\r\n"}, 1,
     lambda out: out == "",
     "quilmoor.mnu:2: warning: this line stands outside every menu block and is not used\n"
     "quilmoor.mnu: menu not found - searching for [   0mb]\n"),
    ("check, warnings only", ["--check"],
     {"config.mnu": "frametype=thick\r\n",
      "quilmoor.mnu": "\ufeff" + GOOD_MENU + "B echo stray\r\n"}, 0, lambda out: out == "",
     "config.mnu:1: warning: frametype: \"thick\" is no frame style (double, single, panel or"
     " none); the frame is left as it was\n"
     "quilmoor.mnu:5: warning: this line stands outside every menu block and is not used\n"),
    ("check, a flag switched on and then given no yes or no", ["--check"],
     {"config.mnu": "usemouse=y\r\nusemouse=maybe\r\n", "quilmoor.mnu": GOOD_MENU}, 0,
     lambda out: out == "",
     "config.mnu:2: warning: usemouse: \"maybe\" is neither yes nor no; it stays on, as a line"
     " before switched it on\n"),
    # Control characters of names reach standard error escaped, never raw.
    ("unknown option with controls", ["--x\x1b[6n\x9b"], {}, 2, lambda out: out == "",
     "quilmoor: unknown option '--x\\033[6n\\302\\233' (quilmoor --help lists the options)\n"),
    ("check, a name with controls", ["--check", "-m", "a\x1b]0;x\x07.mnu"], {}, 1,
     lambda out: out == "",
     "a\\033]0;x\\007.mnu: unable to open menu file a\\033]0;x\\007.mnu\n"),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    env = {k: v for k, v in os.environ.items() if k != "TERM"}
    failures = 0
    for name, args, files, code, stdout_ok, stderr in CASES:
        with tempfile.TemporaryDirectory(prefix="qm-cli-") as workdir:
            for fname, text in files.items():
                path = os.path.join(workdir, fname)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", newline="", encoding="utf-8") as f:
                    f.write(text)
            p = subprocess.run([binary] + args, cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=10, text=True)
            problems = []
            if p.returncode != code:
                problems.append(f"exit code {p.returncode}, not {code}")
            if not stdout_ok(p.stdout):
                problems.append(f"stdout {p.stdout!r}")
            if p.stderr != stderr:
                problems.append(f"stderr {p.stderr!r}, not {stderr!r}")
            if "\x1b" in p.stdout + p.stderr:
                problems.append("terminal control written")
            if problems:
                failures += 1
                print(f"FAIL {name}: " + "; ".join(problems))
            else:
                print(f"ok   {name}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
