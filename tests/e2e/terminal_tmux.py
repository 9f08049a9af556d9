#!/usr/bin/env python3
"""End-to-end checks of the terminal platform in a real terminal (tmux).

Usage: terminal_tmux.py path/to/quilmoor

1. A broken menu file: the fatal-error box stays on the pane's normal
   screen after the program ended with exit code 1, the shell's prompt
   comes back where the screen left the cursor (row 23, column 79), and
   the terminal is usable again (echo and canonical input restored).
2. A terminal made smaller than 80 x 25 shows the one-line size notice;
   enlarging it brings the screen back.
3. SIGTERM ends the program by the signal and gives the terminal back.
4. A good menu file: the main menu is drawn under the banner; Esc shows the
   exit notice, a key ends it, and the program ends with exit code 1 on a
   clean screen with the prompt back on row 1.
5. With usemouse set, pointer reports move the bar and the left button
   chooses the option under it.
6. A left click that opens a sub-menu, then a motion report with the button
   still held: the held button is waited out, nothing is chosen.

Exits 77 (skipped) when tmux is not installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

BROKEN_MENU = "MB 5 10\nO One\n"
GOOD_MENU = "MB 5 10\nO One\nB echo one\nME\n"
MESSAGE = "mismatched number of 'MB' and 'ME' statements  In quilmoor.mnu"


class Pane:
    def __init__(self, workdir):
        self.socket = os.path.join(workdir, "tmux.sock")
        self.workdir = workdir

    def tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *args],
                              check=check, capture_output=True, text=True).stdout

    def start(self, term):
        env = (f"env -i PATH=/usr/bin:/bin HOME={self.workdir} TERM={term} "
               f"LANG=C.UTF-8 PS1='$ ' sh")
        self.tmux("new-session", "-d", "-s", "e2e", "-x", "80", "-y", "25", env)
        self.tmux("set-option", "-g", "window-size", "manual")
        self.wait_for(lambda: "$" in self.capture(), "the shell's prompt")

    def type(self, text):
        self.tmux("send-keys", "-t", "e2e", "-l", text)
        self.tmux("send-keys", "-t", "e2e", "Enter")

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

    def wait_stable(self, test, what, seconds=10.0):
        """The pane's rows once they pass `test` and rows 1 to 24 stay the
        same for 0.3 s."""
        end = time.monotonic() + seconds
        last, since = None, time.monotonic()
        while time.monotonic() < end:
            rows = self.rows()
            if last is None or rows[1:] != last[1:]:
                last, since = rows, time.monotonic()
            elif test(rows) and time.monotonic() - since >= 0.3:
                return rows
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what}; pane:\n{self.capture()}")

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


def fatal_error_screen(pane, binary, workdir):
    with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
        f.write(BROKEN_MENU)
    rc = os.path.join(workdir, "rc.txt")
    pane.type(f"cd {workdir}; sh -c '{binary}; echo \"rc=$?\" > rc.txt'")
    pane.wait_for(lambda: os.path.exists(rc) and open(rc).read().endswith("\n"), "the exit")
    rows = pane.rows()
    n = len(MESSAGE)
    left = 38 - n // 2
    right = left + 3 + n  # the frame's right column; the shadow is one further
    shade = "\u2591"
    expect(rows[1] == " " + shade * 78, "row 1 is not the shaded background", pane)
    expect(rows[9] == " " + shade * (left - 1) + "\u2588" + "\u2580" * (n + 2) + "\u2588"
           + shade * (78 - right), "the box's top row is wrong", pane)
    expect(rows[11] == " " + shade * (left - 1) + "\u2588 " + MESSAGE + " \u2588"
           + shade * (78 - right), "the message does not stand in the box on row 11", pane)
    expect(open(rc).read().strip() == "rc=1", "exit code is not 1", pane)
    # The prompt came back at row 23, column 79, where the screen left it.
    pane.wait_for(lambda: pane.rows()[23].endswith(shade + "$"), "the prompt at row 23")
    expect(rows[0].strip() == "", "row 0 is not blank", pane)
    terminal_restored(pane, workdir)


def resize_and_signal(pane, binary, workdir):
    pane.type("clear")
    with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
        f.write(GOOD_MENU)
    pidfile = os.path.join(workdir, "pid.txt")
    rc = os.path.join(workdir, "rc2.txt")
    pane.type(f"sh -c 'sh -c \"echo \\$\\$ > pid.txt; exec {binary}\"; echo \"rc=$?\" > rc2.txt'")
    pane.wait_for(lambda: os.path.exists(pidfile) and open(pidfile).read().endswith("\n"),
                  "the program to start")
    pid = int(open(pidfile).read())
    # Row 0 holds the ticking clock; the rows below it stand still.
    shown = pane.wait_stable(lambda rows: rows[0].strip() != "", "the menu screen")[1:]

    pane.resize(70, 20)
    notice = "Quillmoor needs 80 x 25, this terminal is 70 x 20"
    pane.wait_for(lambda: pane.rows()[0] == notice, "the size notice")
    pane.resize(80, 25)
    pane.wait_for(lambda: pane.rows()[1:] == shown, "the screen back after enlarging")

    os.kill(pid, 15)
    pane.wait_for(lambda: os.path.exists(rc) and open(rc).read().endswith("\n"), "the exit")
    expect(open(rc).read().strip() == "rc=143", "SIGTERM did not end the program", pane)
    terminal_restored(pane, workdir)


def key_and_clean_exit(pane, binary, workdir):
    pane.type("clear")
    with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
        f.write(GOOD_MENU)
    rc = os.path.join(workdir, "rc3.txt")
    pane.type(f"sh -c '{binary} /M QUILMOOR.MNU; echo \"rc=$?\" > rc3.txt'")
    pane.wait_for(lambda: "Quillmoor Menu Shell" in pane.rows()[0], "the banner on the top bar")
    pane.wait_for(lambda: pane.rows()[1] == "\u2591" * 80, "the patterned body")
    menu = pane.wait_stable(lambda rows: any("One" in r for r in rows[2:24]), "the main menu")
    pane.tmux("send-keys", "-t", "e2e", "Escape")
    pane.wait_for(lambda: pane.rows()[3:24] != menu[3:24], "the exit notice")
    expect(not os.path.exists(rc), "the program ended before the exit notice", pane)
    pane.tmux("send-keys", "-t", "e2e", "x")
    pane.wait_for(lambda: os.path.exists(rc) and open(rc).read().endswith("\n"), "the exit")
    expect(open(rc).read().strip() == "rc=1", "exit code is not 1", pane)
    pane.wait_for(lambda: pane.rows()[1].startswith("$"), "the prompt on row 1")
    rows = pane.rows()
    expect(rows[0].strip() == "" and all(r.strip() == "" for r in rows[2:]),
           "the screen is not clean", pane)
    terminal_restored(pane, workdir)


def mouse_chooses(pane, binary, workdir):
    """With usemouse, a pointer moved down a row moves the bar and the left
    button chooses: the second option's commands are written."""
    pane.type("clear")
    with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
        f.write("MB 5 10\nO One\nB echo one\nO Two\nB echo two\nME\n")
    with open(os.path.join(workdir, "config.mnu"), "w") as f:
        f.write("usemouse=yes\n")
    rc = os.path.join(workdir, "rc4.txt")
    pane.type(f"sh -c '{binary}; echo \"rc=$?\" > rc4.txt'")
    pane.wait_stable(lambda rows: any("Two" in r for r in rows[2:24]), "the main menu")
    # xterm's SGR reports, 1-based: moved to row 6 column 12, then pressed.
    # (No release: the program has ended by then and reports are off.)
    for report in ("\x1b[<35;13;7M", "\x1b[<0;13;7M"):
        pane.tmux("send-keys", "-t", "e2e", "-l", report)
        time.sleep(0.2)
    pane.wait_for(lambda: os.path.exists(rc) and open(rc).read().endswith("\n"), "the exit")
    expect(open(rc).read().strip() == "rc=0", "the click chose nothing", pane)
    with open(os.path.join(workdir, "mnutemp.bat"), "rb") as f:
        expect(f.read().startswith(b"\r\necho two\r\n"), "not the second option", pane)
    os.remove(os.path.join(workdir, "config.mnu"))
    terminal_restored(pane, workdir)


def held_button_waited_out(pane, binary, workdir):
    """A click opens the sub-menu; a motion report with the left button still
    held must not choose the sub-menu's first option."""
    pane.type("clear")
    with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
        f.write("MB 5 10\nO One\nB echo one\nO Sub\nMB 9 20\nO In\nB echo in\nME\nME\n")
    with open(os.path.join(workdir, "config.mnu"), "w") as f:
        f.write("usemouse=yes\n")
    batch = os.path.join(workdir, "mnutemp.bat")
    if os.path.exists(batch):
        os.remove(batch)
    rc = os.path.join(workdir, "rc5.txt")
    pane.type(f"sh -c '{binary}; echo \"rc=$?\" > rc5.txt'")
    pane.wait_stable(lambda rows: any("Sub" in r for r in rows[2:24]), "the main menu")
    for report in ("\x1b[<35;13;7M", "\x1b[<0;13;7M"):
        pane.tmux("send-keys", "-t", "e2e", "-l", report)
        time.sleep(0.2)
    pane.wait_for(lambda: any("In" in r[20:40] for r in pane.rows()[9:12]), "the sub-menu")
    # Dragged with the left button held, then released.
    pane.tmux("send-keys", "-t", "e2e", "-l", "\x1b[<32;25;10M")
    time.sleep(0.5)
    expect(not os.path.exists(rc), "the held button chose an option", pane)
    pane.tmux("send-keys", "-t", "e2e", "-l", "\x1b[<0;25;10m")
    for k in ("Escape", "Escape", "x"):
        time.sleep(0.3)
        pane.tmux("send-keys", "-t", "e2e", k)
    pane.wait_for(lambda: os.path.exists(rc) and open(rc).read().endswith("\n"), "the exit")
    expect(open(rc).read().strip() == "rc=1", "the session did not end by leaving", pane)
    expect(not os.path.exists(batch), "a batch file was written", pane)
    os.remove(os.path.join(workdir, "config.mnu"))
    terminal_restored(pane, workdir)


def main():
    binary = program_argument(__doc__)
    with tempfile.TemporaryDirectory(prefix="qm-e2e-") as workdir:
        pane = Pane(workdir)
        try:
            pane.start("screen")
            fatal_error_screen(pane, binary, workdir)
            resize_and_signal(pane, binary, workdir)
            key_and_clean_exit(pane, binary, workdir)
            mouse_chooses(pane, binary, workdir)
            held_button_waited_out(pane, binary, workdir)
        finally:
            pane.stop()
    print("ok")


if __name__ == "__main__":
    main()
