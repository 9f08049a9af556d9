#!/usr/bin/env python3
"""End-to-end check of the edit command in a real terminal (tmux).

Usage: edit_tmux.py path/to/quilmoor

The shell runs with /edit and a small script as its editor. Alt-E, then
Enter on "Menu File": the script runs on a terminal in its normal modes,
gets the menu file's name as its one argument and adds an option to the
file; the menus come back showing the new option. A second Alt-E runs the
script again, which now kills itself: the shell goes on with its menus, Esc
and a key end it with exit code 1, and the terminal is usable.

Exits 77 (skipped) when tmux is not installed.
"""
import os
import stat
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_pane import Pane, expect, program_argument, terminal_restored  # noqa: E402

MENU = "MB 5 10\nO One\nB echo one\nME\n"
EDITOR = """\
#!/bin/sh
if [ -e edited.txt ]; then kill -KILL $$; fi
stty -a > editor-stty.txt
printf '%s\\n' "$#" "$@" > editor-args.txt
sed -i '$d' "$1"
printf 'O Added by the editor\\nB echo added\\nME\\n' >> "$1"
touch edited.txt
"""


def main():
    binary = program_argument(__doc__)
    with tempfile.TemporaryDirectory(prefix="qm-edit-") as workdir:
        def path(name):
            return os.path.join(workdir, name)
        with open(path("quilmoor.mnu"), "w") as f:
            f.write(MENU)
        with open(path("config.mnu"), "w") as f:
            f.write("editor=addoption.sh\n")
        with open(path("addoption.sh"), "w") as f:
            f.write(EDITOR)
        os.chmod(path("addoption.sh"), stat.S_IRWXU)

        pane = Pane(workdir)
        try:
            pane.start("screen")
            rc = path("rc.txt")
            pane.type(f"cd {workdir}; sh -c '{binary} /edit; echo \"rc=$?\" > rc.txt'")
            pane.wait_stable(lambda rows: any("One" in r for r in rows[2:24]), "the main menu")

            pane.keys("M-e")
            pane.wait_stable(lambda rows: any("Edit Menu" in r for r in rows), "the Edit Menu box")
            pane.keys("Enter")
            pane.wait_stable(lambda rows: any("Added by the editor" in r for r in rows[2:24])
                             and not any("Edit Menu" in r for r in rows),
                             "the menus read again with the new option")
            args = open(path("editor-args.txt")).read().split("\n")
            expect(args[:2] == ["1", "./quilmoor.mnu"], f"the editor's arguments: {args}", pane)
            words = open(path("editor-stty.txt")).read().split()
            expect("icanon" in words and "echo" in words,
                   f"the editor ran without the terminal's normal modes: {words}", pane)

            # The editor is killed: the shell carries on with its menus.
            pane.keys("M-e")
            pane.wait_stable(lambda rows: any("Edit Menu" in r for r in rows), "the Edit Menu box")
            pane.keys("Enter")
            menu = pane.wait_stable(lambda rows: any("Added by the editor" in r for r in rows[2:24])
                                    and not any("Edit Menu" in r for r in rows),
                                    "the menus after a killed editor")
            expect(not os.path.exists(rc), "the shell ended with its editor", pane)
            pane.keys("Escape")
            pane.wait_for(lambda: pane.rows()[3:24] != menu[3:24], "the exit notice")
            pane.keys("x")
            expect(pane.exit_code(rc) == "rc=1", "exit code is not 1", pane)
            terminal_restored(pane, workdir)
        finally:
            pane.stop()
    print("ok")


if __name__ == "__main__":
    main()
