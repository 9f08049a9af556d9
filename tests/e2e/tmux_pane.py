"""The tmux pane the end-to-end checks drive: one tmux server on its own
socket in the check's temporary folder, one 80 x 25 window, a plain sh in it.
"""
import fcntl
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time


class Pane:
    def __init__(self, workdir):
        self.socket = os.path.join(workdir, "tmux.sock")
        self.workdir = workdir

    def tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *args],
                              check=check, capture_output=True, text=True).stdout

    def start(self, term):
        # TMUX kept, as in any tmux pane: it tells a program that tmux, not
        # the terminal TERM names, plays what it sends.
        env = (f"env -i PATH=/usr/bin:/bin HOME={self.workdir} TERM={term} "
               f"TMUX=\"$TMUX\" LANG=C.UTF-8 PS1='$ ' sh")
        self.tmux("new-session", "-d", "-s", "e2e", "-x", "80", "-y", "25", env)
        self.tmux("set-option", "-g", "window-size", "manual")
        self.wait_for(lambda: "$" in self.capture(), "the shell's prompt")

    def type(self, text):
        """Types a line and Enter."""
        self.send(text)
        self.keys("Enter")

    def send(self, text):
        """Types `text` as it is, escape sequences and all."""
        self.tmux("send-keys", "-t", "e2e", "-l", text)

    def keys(self, *names):
        """Presses keys by their tmux names: Enter, Escape, M-e, C-l ..."""
        self.tmux("send-keys", "-t", "e2e", *names)

    def capture(self):
        return self.tmux("capture-pane", "-p", "-t", "e2e")

    def rows(self):
        lines = self.capture().split("\n")
        return (lines + [""] * 25)[:25]

    def resize(self, cols, rows):
        self.tmux("resize-window", "-t", "e2e", "-x", str(cols), "-y", str(rows))

    def wait_for(self, test, what, seconds=10.0):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if test():
                return
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what}; pane:\n{self.capture()}")

    def wait_read(self, what="what was typed", seconds=10.0):
        """Waits until the program in the pane has read everything typed to
        it: its terminal holds no input it has not read."""
        tty = self.tmux("display-message", "-p", "-t", "e2e", "#{pane_tty}").strip()
        fd = os.open(tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            def unread():
                return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]
            self.wait_for(lambda: unread() == 0, f"the program to read {what}", seconds)
        finally:
            os.close(fd)

    def wait_stable(self, test, what, seconds=10.0, read=None):
        """The pane's rows (or what `read` gives) once they pass `test` and
        rows 1 to 24 of them stay the same for 0.3 s."""
        end = time.monotonic() + seconds
        last, since = None, time.monotonic()
        while time.monotonic() < end:
            rows = read() if read is not None else self.rows()
            if last is None or rows[1:] != last[1:]:
                last, since = rows, time.monotonic()
            elif test(rows) and time.monotonic() - since >= 0.3:
                return rows
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what}; pane:\n{self.capture()}")

    def written(self, path, what, seconds=10.0):
        """Waits for the file `path` to hold whole lines; gives its text."""
        self.wait_for(lambda: os.path.exists(path) and open(path).read().endswith("\n"), what,
                      seconds)
        return open(path).read()

    def exit_code(self, rc, seconds=10.0):
        """Waits for the line "rc=N" a command writes to the file `rc` as it
        ends; gives the line."""
        return self.written(rc, "the exit", seconds).strip()

    def stop(self):
        self.tmux("kill-server", check=False)


def program_argument(doc):
    """The absolute path given as the one argument; exits with the usage
    text without one, and with 77 (skipped) when tmux is not installed."""
    if len(sys.argv) != 2:
        sys.exit(doc)
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        sys.exit(77)
    return os.path.abspath(sys.argv[1])


def expect(cond, what, pane):
    if not cond:
        raise AssertionError(f"{what}; pane:\n{pane.capture()}")


def terminal_restored(pane, workdir):
    out = os.path.join(workdir, "stty.txt")
    if os.path.exists(out):
        os.remove(out)
    pane.type(f"stty -a > {out}; echo o''k")
    pane.wait_for(lambda: any(r.strip() == "ok" for r in pane.rows()), "echo ok")
    words = open(out).read().split()
    expect("icanon" in words and "echo" in words and "isig" in words,
           f"terminal modes not restored: {words}", pane)


def launch(pane, workdir, menu, command, name):
    """Clears the pane, writes `menu` as the menu file and runs `command` in
    the work folder, its exit code going as "rc=N" to the file `name` there;
    gives that file's path."""
    pane.type("clear")
    with open(os.path.join(workdir, "quilmoor.mnu"), "w", encoding="utf-8") as f:
        f.write(menu)
    pane.type(f"cd {workdir}; sh -c '{command}; echo \"rc=$?\" > {name}'")
    return os.path.join(workdir, name)


def run_checks(doc, term, checks, before=None):
    """Runs each check(pane, binary, workdir) in one pane on the terminal
    type `term`, after before(binary, workdir) when given; prints "ok"."""
    binary = program_argument(doc)
    with tempfile.TemporaryDirectory(prefix="qm-e2e-") as workdir:
        if before:
            before(binary, workdir)
        pane = Pane(workdir)
        try:
            pane.start(term)
            for check in checks:
                check(pane, binary, workdir)
        finally:
            pane.stop()
    print("ok")
