#!/usr/bin/env python3
"""End-to-end checks of the mouse in a real terminal on Xvfb, driven with
xdotool: xterm, or VTE (xfce4-terminal).

Usage: mouse_e2e.py path/to/qmoor.bat xterm|vte

The launcher runs under `script`, which passes everything through and
keeps what the shell writes, so that the bottom bar's message can be
seen in any terminal.

1. The pointer moved over three options: each one's message is written in
   turn (the bar is on it).
2. A quick click (`xdotool click 1`) on an option whose command reads the
   terminal for a second: that program reads nothing (no mouse report is
   left over for it).
3. A double-click (`xdotool click --repeat 2 --delay 150 1`) on an option
   that opens a sub-menu, whose first option lies under the pointer: the
   sub-menu shows and nothing runs.
4. The same double-click on an option whose command is `echo`: it runs
   once.

Exits 77 (skipped) when Xvfb, xdotool, script or the terminal is not
installed.
"""
import os
import shlex
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xterm_window import XServer, Vte, Xterm, tools_or_skip, wait_until  # noqa: E402

# Messages of one length whose characters differ at every place and never
# repeat: each is written whole when the bar comes to its option.
MESSAGES = ["qwerty", "asdfgh", "zxcvbn", "poiuyt"]

# The option's program that reports what it reads from the terminal.
READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mouse_reader.py")

TERMINALS = {"xterm": (Xterm, ("xterm",), "xterm"),
             "vte": (Vte, ("xfce4-terminal",), "xfce4-terminal")}


class Run:
    """The launcher started in its own folder inside a terminal window;
    what the shell writes is kept in out.log there."""

    def __init__(self, kind, display, workdir, name, menu):
        self.path = os.path.join(workdir, name)
        os.mkdir(self.path)
        with open(os.path.join(self.path, "quilmoor.mnu"), "w") as f:
            f.write(menu)
        with open(os.path.join(self.path, "config.mnu"), "w") as f:
            f.write("usemouse=yes\n")
        shutil.copy(READER, os.path.join(self.path, "reader.py"))
        self.log = os.path.join(self.path, "out.log")
        self.window = TERMINALS[kind][0](display, workdir, f"qm-{name}")

    def start(self, launcher):
        inner = f"{shlex.quote(launcher)}; echo rc=$? > rc.txt"
        # script leads a session of its own, which outlives the window: its
        # process id is kept so that stop can end it.
        self.window.start(f"cd {shlex.quote(self.path)} && echo $$ > script.pid && "
                          f"exec script -q -f -c {shlex.quote(inner)} out.log")

    def output(self):
        try:
            with open(self.log, "rb") as f:
                return f.read()
        except OSError:
            return b""

    def wait_output(self, text, what, since=0, seconds=15):
        """Waits until the shell has written `text` after byte `since` of
        its output; gives the length of the output then."""
        return wait_until(lambda: (lambda out: len(out) if text in out[since:] else None)(
            self.output()), what, seconds, lambda: repr(self.output()[since:][-600:]))

    def file(self, name):
        path = os.path.join(self.path, name)
        if not os.path.exists(path):
            return None
        with open(path) as f:
            return f.read()

    def stop(self):
        self.window.stop()
        # The window's end does not reach script's session: end it, and the
        # launcher and the shell under it get their hang-up.
        try:
            pid = int(self.file("script.pid") or "")
            os.killpg(pid, signal.SIGTERM)
        except (ValueError, ProcessLookupError, PermissionError):
            pass


def fail(what, run):
    raise AssertionError(f"{what}; the shell wrote at the end: {run.output()[-600:]!r}")


def menus_up(run):
    """The main menu drawn, and a moment more: a click sooner after the
    menus came would be taken for the second of a double-click."""
    shown = run.wait_output(b"Last", "the main menu")
    time.sleep(0.6)
    return shown


def option(name, command, message=None):
    return f"O {name}\n" + (f"MS {message}\n" if message else "") + f"B {command}\n"


def pointer_moves_the_bar(kind, display, launcher, workdir):
    menu = "MB 5 10\n" + "".join(option(n, "true", m) for n, m in
                                  zip(["One", "Two", "Three", "Last"], MESSAGES)) + "ME\n"
    run = Run(kind, display, workdir, "pointer", menu)
    try:
        run.start(launcher)
        menus_up(run)
        # A jump of two rows, one back, two on.
        for row, message in ((7, MESSAGES[2]), (6, MESSAGES[1]), (8, MESSAGES[3])):
            since = len(run.output())
            run.window.point(row, 13)
            run.wait_output(message.encode(), f"the bar on row {row} ({message})", since, 5)
    finally:
        run.stop()


def quick_click_leaks_nothing(kind, display, launcher, workdir):
    menu = "MB 5 10\n" + option("Reader", "python3 reader.py got.txt") + option("Last", "true") \
        + "ME\n"
    run = Run(kind, display, workdir, "quick", menu)
    try:
        run.start(launcher)
        menus_up(run)
        run.window.click(5, 13)  # VTE sends the release after the press, in a write of its own
        got = wait_until(lambda: (lambda t: t if t and t.endswith("\n") else None)(
            run.file("got.txt")), "the reader's file", 15, lambda: repr(run.output()[-600:]))
        if got.strip() != "b''":
            fail(f"the option's program read {got.strip()}", run)
    finally:
        run.stop()


def double_clicks(kind, display, launcher, workdir):
    menu = ("MB 5 10\nO Sub\nMB 5 12\n" + option("Inner", "echo inner >> inner.txt") + "ME\n"
            + option("Echo", "echo x >> count.txt") + option("Last", "true") + "ME\n")
    run = Run(kind, display, workdir, "double", menu)
    try:
        run.start(launcher)
        shown = menus_up(run)
        run.window.point(5, 14)
        run.window.xdotool("click", "--repeat", "2", "--delay", "150", "1")
        run.wait_output(b"Inner", "the sub-menu", shown, 5)
        time.sleep(1.5)
        if run.file("inner.txt") is not None or run.file("rc.txt") is not None:
            fail("a double-click on the sub-menu's option ran something", run)
        run.window.keys("Escape")
        time.sleep(0.8)
        run.window.point(6, 14)
        since = len(run.output())
        run.window.xdotool("click", "--repeat", "2", "--delay", "150", "1")
        wait_until(lambda: run.file("count.txt"), "the echo option's output", 10,
                   lambda: repr(run.output()[-600:]))
        run.wait_output(b"Last", "the menus of the next round", since, 10)
        time.sleep(1.5)
        if run.file("count.txt") != "x\n":
            fail(f"a double-click on the echo option ran it: {run.file('count.txt')!r}", run)
    finally:
        run.stop()


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in TERMINALS:
        sys.exit(__doc__)
    _, tools, package = TERMINALS[sys.argv[2]]
    tools_or_skip(("Xvfb", "xdotool", "script", "python3") + tools,
                  f"xvfb xdotool util-linux {package}")
    launcher = os.path.abspath(sys.argv[1])
    server = XServer()
    with tempfile.TemporaryDirectory(prefix="qm-mouse-") as workdir:
        try:
            display = server.start()
            for check in (pointer_moves_the_bar, quick_click_leaks_nothing, double_clicks):
                check(sys.argv[2], display, launcher, workdir)
        finally:
            server.stop()
    print("ok")


if __name__ == "__main__":
    main()
