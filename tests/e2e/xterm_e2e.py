#!/usr/bin/env python3
"""End-to-end checks in a real xterm (80 x 25, DejaVu Sans Mono) on Xvfb,
driven with xdotool.

Usage: xterm_e2e.py path/to/quilmoor [tmux]

Without "tmux":
1. Alt-C in a stock xterm opens the calendar; Esc closes it, and a letter
   then chooses its option (exit code 0, that option's batch file).
2. With usemouse, `xdotool click` on an option (press and release sent at
   once) writes that option's batch file, and the shell exits 0.
3. The left button pressed on a guarded sub-menu: nothing happens until it
   is let go, then the password prompt shows; the password typed, then
   Down and Enter: the sub-menu's second option is written, exit code 0.

With "tmux": check 1 in tmux inside that xterm. A stock xterm sends Alt-C
to tmux as the letter with its high bit set (in UTF-8), which tmux passes
on as it came; the menus take that letter as Alt-C.

Exits 77 (skipped) when Xvfb, xterm or xdotool (or, with "tmux", tmux) is
not installed.
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xterm_window import XServer, Xterm, tools_or_skip  # noqa: E402

MENU = "MB 5 10\nO One\nB echo one\nO Two\nB echo two\nO Three\nB echo three\nME\n"
GUARDED = ("MB 5 10\nO Plain\nB echo plain\nO Guarded\nP secret\nMB 9 30\n"
           "O In one\nB echo in one\nO In two\nB echo in two\nME\nME\n")
WEEKDAYS = "Su Mo Tu We Th Fr Sa"


def expect(cond, what, window):
    if not cond:
        raise AssertionError(f"{what}; screen:\n{window.text()}")


def folder(workdir, name, menu, config=""):
    """A folder of its own for one check, with its menu and configuration."""
    path = os.path.join(workdir, name)
    os.mkdir(path)
    with open(os.path.join(path, "quilmoor.mnu"), "w") as f:
        f.write(menu)
    if config:
        with open(os.path.join(path, "config.mnu"), "w") as f:
            f.write(config)
    return path


def shell_line(binary, path):
    return f"cd {shlex.quote(path)} && {shlex.quote(binary)}; echo \"rc=$?\" > rc.txt"


def batch(path):
    name = os.path.join(path, "mnutemp.bat")
    if not os.path.exists(name):
        return None
    with open(name, "rb") as f:
        return f.read()


def expect_chosen(window, path, command, what):
    rc = window.wait_exit(os.path.join(path, "rc.txt"))
    expect(rc == "rc=0", f"{what}: {rc}, not rc=0", window)
    written = batch(path)
    expect(written is not None and written.startswith(b"\r\n" + command + b"\r\n"),
           f"{what}: the batch file holds {written!r}", window)


def menu_shown(rows):
    return any("Three" in r for r in rows[5:10])


def calendar_opens(window, seconds=15):
    try:
        window.wait_for(lambda rows: any(WEEKDAYS in r for r in rows), "the calendar", seconds)
        return True
    except AssertionError:
        return False


def calendar_closes_and_b_chooses(window, path):
    window.keys("Escape")
    window.wait_for(lambda rows: not any(WEEKDAYS in r for r in rows) and menu_shown(rows),
                    "the calendar to close")
    window.keys("b")
    expect_chosen(window, path, b"echo two", "Alt-C, Esc, b")


def alt_c_stock(display, binary, workdir):
    """Alt-C, the calendar, Esc, then "b": the second option is chosen."""
    path = folder(workdir, "stock", MENU)
    window = Xterm(display, workdir, "qm-stock")
    try:
        window.start(shell_line(binary, path))
        window.wait_for(menu_shown, "the main menu")
        window.keys("alt+c")
        expect(calendar_opens(window), "Alt-C did not open the calendar", window)
        calendar_closes_and_b_chooses(window, path)
    finally:
        window.stop()


def alt_c_tmux(display, binary, workdir):
    """As alt_c_stock, in tmux in the xterm."""
    if shutil.which("tmux") is None:
        print("tmux not installed: skipped")
        sys.exit(77)
    path = folder(workdir, "tmux", MENU)
    with open(os.path.join(path, "tmux.conf"), "w") as f:
        f.write("set -g status off\n")
    with open(os.path.join(path, "inner.sh"), "w") as f:
        f.write(shell_line(binary, path) + "\n")
    socket = os.path.join(path, "tmux.sock")
    window = Xterm(display, workdir, "qm-tmux")
    try:
        window.start(f"cd {shlex.quote(path)} && exec tmux -S {shlex.quote(socket)} -f tmux.conf "
                     "new-session 'sh inner.sh'")
        shown = window.wait_for(menu_shown, "the main menu")
        window.keys("alt+c")
        # A stock xterm sends Alt-C to tmux as the letter with its high bit
        # set, and tmux passes it on: the menus take it as Alt-C.
        expect(calendar_opens(window, 3), "Alt-C in tmux did not open the calendar", window)
        calendar_closes_and_b_chooses(window, path)
    finally:
        window.stop()
        subprocess.run(["tmux", "-S", socket, "kill-server"], capture_output=True)


def click_chooses(display, binary, workdir):
    path = folder(workdir, "click", MENU, "usemouse=yes\n")
    window = Xterm(display, workdir, "qm-click")
    try:
        window.start(shell_line(binary, path))
        rows = window.wait_for(menu_shown, "the main menu")
        expect("Three" in rows[7], "the third option is not on row 7", window)
        time.sleep(0.5)  # a click sooner after the menus came is a double-click's second
        window.click(7, 13)
        expect_chosen(window, path, b"echo three", "a click on the third option")
    finally:
        window.stop()


def guarded_click(display, binary, workdir):
    path = folder(workdir, "guarded", GUARDED, "usemouse=yes\n")
    window = Xterm(display, workdir, "qm-guarded")
    try:
        window.start(shell_line(binary, path))
        rows = window.wait_for(lambda rows: any("Guarded" in r for r in rows[5:8]),
                               "the main menu")
        expect("Guarded" in rows[6], "the guarded option is not on row 6", window)
        window.point(6, 13)
        time.sleep(0.5)
        window.xdotool("mousedown", "1")
        try:
            time.sleep(0.5)
            expect(not any("Password:" in r for r in window.rows()),
                   "the press chose before its release", window)
        finally:
            window.xdotool("mouseup", "1")
        window.wait_for(lambda rows: any("Password:" in r for r in rows), "the prompt")
        window.type("secret")
        window.keys("Return")
        window.wait_for(lambda rows: any("In two" in r for r in rows), "the sub-menu")
        window.keys("Down", "Return")
        expect_chosen(window, path, b"echo in two", "password, Down, Enter")
    finally:
        window.stop()


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[2:] not in ([], ["tmux"]):
        sys.exit(__doc__)
    tools_or_skip()
    binary = os.path.abspath(sys.argv[1])
    checks = [alt_c_tmux] if sys.argv[2:] else [alt_c_stock, click_chooses, guarded_click]
    server = XServer()
    with tempfile.TemporaryDirectory(prefix="qm-xterm-") as workdir:
        try:
            display = server.start()
            for check in checks:
                check(display, binary, workdir)
        finally:
            server.stop()
    print("ok")


if __name__ == "__main__":
    main()
