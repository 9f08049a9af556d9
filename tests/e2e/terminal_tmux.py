#!/usr/bin/env python3
"""End-to-end checks of the terminal platform in a real terminal (tmux).

Usage: terminal_tmux.py path/to/quilmoor

1. A broken menu file: the fatal-error box stays on the pane's normal
   screen after the program ended with exit code 1, the message is one
   line on standard error, the shell's prompt comes back at the start of
   the last row, and the terminal is usable again (echo and canonical
   input restored).
2. A terminal made smaller than 80 x 24 shows the one-line size notice;
   enlarging it brings the screen back.
3. SIGTERM ends the program by the signal and gives the terminal back.
4. A good menu file: the main menu is drawn under the banner; Esc shows the
   exit notice, a key ends it, and the program ends with exit code 1 on a
   clean screen with the prompt back on row 1.
5. With usemouse set, pointer reports move the bar and a left click
   chooses the option under it.
6. Standard input from /dev/null, standard input closed, and standard
   output into a pipe: the screen and keys go through the terminal and
   the program works. With no terminal at all it says so and exits 1.
   Under `ulimit -f 0` the batch file cannot be written: the fatal error
   says so (the file-size signal does not end the program unseen).
7. Through the launcher, an option whose command turns on mouse reporting,
   bracketed paste, application cursor keys and keypad: none of them is on
   while the next round's menus run, nor once the shell has ended.
8. A click straight on the last option, with no motion report before it,
   chooses that option.
9. A UTF-8 menu file shows its option as written, and a UTF-8 password
   typed in the terminal opens the option, whose command is written as in
   the file.
10. A left click that opens a sub-menu, then a drag whose press the
    sub-menu never saw, and its release: nothing is chosen.
11. An option chosen with exitclear off, on 80 x 25, 80 x 24 and 100 x 31:
    "working ..." stays on the bottom bar, and what is written next starts
    at column 0 of the line below it.
12. A click whose press and release come in one write (SGR form, then the
    normal form) chooses the option under it.
13. Through the launcher, Down and Enter typed while an option's command
    runs (the terminal in cooked mode turns the Enter into a line feed)
    choose the second option of the next round's menus.
14. Replies split by a pause right after their introducer (OSC, APC) run
    no option whose letter is in them.

Exits 77 (skipped) when tmux is not installed.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_pane import expect, launch, run_checks, terminal_restored  # noqa: E402

BROKEN_MENU = "MB 5 10\nO One\n"
GOOD_MENU = "MB 5 10\nO One\nB echo one\nME\n"
MESSAGE = "mismatched number of 'MB' and 'ME' statements  In quilmoor.mnu"


def fatal_error_screen(pane, binary, workdir):
    rc = launch(pane, workdir, BROKEN_MENU, f"{binary} 2>err.txt", "rc.txt")
    code = pane.exit_code(rc)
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
    expect(code == "rc=1", "exit code is not 1", pane)
    with open(os.path.join(workdir, "err.txt")) as f:
        expect(f.read() == f"quilmoor: {MESSAGE}\n", "the message is not on standard error", pane)
    pane.wait_for(lambda: pane.rows()[24].startswith("$"), "the prompt at the start of row 24")
    expect(pane.rows()[23] == rows[23], "the box's last rows moved", pane)
    expect(rows[0].strip() == "", "row 0 is not blank", pane)
    terminal_restored(pane, workdir)


def resize_and_signal(pane, binary, workdir):
    pidfile = os.path.join(workdir, "pid.txt")
    rc = launch(pane, workdir, GOOD_MENU, f"sh -c \"echo \\$\\$ > pid.txt; exec {binary}\"",
                "rc2.txt")
    pid = int(pane.written(pidfile, "the program to start"))
    # Row 0 holds the ticking clock; the rows below it stand still.
    shown = pane.wait_stable(lambda rows: rows[0].strip() != "", "the menu screen")[1:]

    pane.resize(70, 20)
    notice = "Quillmoor needs 80 x 24 (has 70 x 20)"
    pane.wait_for(lambda: pane.rows()[0] == notice, "the size notice")
    pane.resize(80, 25)
    pane.wait_for(lambda: pane.rows()[1:] == shown, "the screen back after enlarging")

    os.kill(pid, 15)
    expect(pane.exit_code(rc) == "rc=143", "SIGTERM did not end the program", pane)
    terminal_restored(pane, workdir)


def key_and_clean_exit(pane, binary, workdir):
    rc = launch(pane, workdir, GOOD_MENU, f"{binary} /M QUILMOOR.MNU", "rc3.txt")
    pane.wait_for(lambda: "Quillmoor Menu Shell" in pane.rows()[0], "the banner on the top bar")
    pane.wait_for(lambda: pane.rows()[1] == "\u2591" * 80, "the patterned body")
    menu = pane.wait_stable(lambda rows: any("One" in r for r in rows[2:24]), "the main menu")
    pane.keys("Escape")
    pane.wait_for(lambda: pane.rows()[3:24] != menu[3:24], "the exit notice")
    expect(not os.path.exists(rc), "the program ended before the exit notice", pane)
    pane.keys("x")
    expect(pane.exit_code(rc) == "rc=1", "exit code is not 1", pane)
    pane.wait_for(lambda: pane.rows()[1].startswith("$"), "the prompt on row 1")
    rows = pane.rows()
    expect(rows[0].strip() == "" and all(r.strip() == "" for r in rows[2:]),
           "the screen is not clean", pane)
    terminal_restored(pane, workdir)


def leave_with_escape(pane, rcfile):
    menu = pane.wait_stable(lambda rows: any("One" in r for r in rows[2:24]), "the main menu")
    pane.keys("Escape")
    pane.wait_for(lambda: pane.rows()[3:24] != menu[3:24], "the exit notice")
    pane.keys("x")
    return pane.exit_code(rcfile)


def standard_streams(pane, binary, workdir):
    with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
        f.write(GOOD_MENU)
    for name, before, after in (("null", "</dev/null", ""), ("closed", "<&-", ""),
                                ("pipe", "", "| true")):
        pane.type("clear")
        rc = os.path.join(workdir, f"rc-{name}.txt")
        pane.type(f"sh -c '({binary} {before}; echo \"rc=$?\" > {rc}) {after}'")
        expect(leave_with_escape(pane, rc) == "rc=1", f"{name}: exit code is not 1", pane)
        terminal_restored(pane, workdir)
    pane.type("clear")
    # Standard error through a pipe: the file-size limit holds for err.txt too.
    err = os.path.join(workdir, "err-fsize.txt")
    pane.type(f"sh -c '(ulimit -f 0; exec {binary}) 2>&1 | cat > {err}'")
    pane.wait_stable(lambda rows: any("One" in r for r in rows[2:24]), "the main menu")
    pane.keys("Enter")
    expect(pane.written(err, "the exit") == "quilmoor: Error: Disk write error\n",
           "no disk write error", pane)
    expect("Error: Disk write error" in pane.rows()[11], "no error box", pane)
    done = subprocess.run([binary], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, start_new_session=True, cwd=workdir,
                          timeout=10)
    expect(done.returncode == 1 and done.stderr == b"quilmoor: no terminal\n",
           f"without a terminal: {done.returncode} {done.stderr!r}", pane)


MODES_MENU = ("MB 5 10\nO One\nB printf '\\033[?1h\\033='\n"
              "B printf '\\033[?1000h\\033[?1002h'\nB printf '\\033[?1006h\\033[?2004h'\n"
              "B while [ ! -e go ]; do sleep 0.05; done; rm go\nME\n")


def modes_left_by_an_option(pane, binary, workdir):
    launcher = os.path.join(os.path.dirname(binary), "qmoor.bat")
    if not os.path.exists(launcher):
        return
    rc = launch(pane, workdir, MODES_MENU, launcher, "rc-modes.txt")
    pane.wait_stable(lambda rows: any("One" in r for r in rows[2:24]), "the main menu")
    pane.keys("Enter")
    flags = "#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{keypad_flag}" \
            "#{keypad_cursor_flag}"
    pane.wait_for(lambda: pane.tmux("display-message", "-p", "-t", "e2e", flags) == "11111\n",
                  "the modes turned on by the option")
    open(os.path.join(workdir, "go"), "w").close()
    # The next round's menus: the shell has switched them off at start.
    pane.wait_stable(lambda rows: not os.path.exists(os.path.join(workdir, "go"))
                     and any("One" in r for r in rows[2:24])
                     and not any(r.startswith("working ...") for r in rows),
                     "the menus of the next round")
    shown = pane.tmux("display-message", "-p", "-t", "e2e", flags).strip()
    expect(shown == "00000", f"modes left on while the next round's menus run: {shown}", pane)
    expect(leave_with_escape(pane, rc) == "rc=1", "the launcher's exit code is not 1", pane)
    shown = pane.tmux("display-message", "-p", "-t", "e2e", flags).strip()
    expect(shown == "00000", f"modes left on after the shell ended: {shown}", pane)
    # Bracketed paste: a paste reaches the shell without its markers.
    pasted = os.path.join(workdir, "paste.txt")
    pane.type(f"cat > {pasted}")
    pane.wait_read("the line that starts cat")
    pane.tmux("set-buffer", "pasted")
    pane.tmux("paste-buffer", "-p", "-t", "e2e")
    pane.keys("Enter", "C-d")
    text = pane.written(pasted, "the pasted text")
    expect(text == "pasted\n", f"bracketed paste on: {text!r}", pane)


def start_with_mouse(pane, binary, workdir, menu, name):
    """Clears the pane and starts the program on `menu` with usemouse set;
    gives the file its exit code goes to."""
    with open(os.path.join(workdir, "config.mnu"), "w") as f:
        f.write("usemouse=yes\n")
    return launch(pane, workdir, menu, binary, name)


def expect_chosen(pane, workdir, rc, command, what):
    """The program ended by choosing the option that runs `command`."""
    expect(pane.exit_code(rc) == "rc=0", "the click chose nothing", pane)
    with open(os.path.join(workdir, "mnutemp.bat"), "rb") as f:
        expect(f.read().startswith(b"\r\n" + command + b"\r\n"), what, pane)


def point_and_click(pane, motion, press, release):
    """The pointer moved (the bar follows it), then a press and a release
    past the time after the menus came in which a press is none."""
    def styled():
        return pane.tmux("capture-pane", "-e", "-p", "-t", "e2e").split("\n")[1:24]
    before = styled()
    pane.send(motion)
    pane.wait_for(lambda: styled() != before, "the bar on the pointer's row")
    time.sleep(0.4)  # a time rule, not a screen: a press sooner after the menus is none
    pane.send(press)
    pane.wait_read("the press")
    pane.send(release)


def mouse_chooses(pane, binary, workdir):
    """With usemouse, a pointer moved down a row moves the bar and the left
    button chooses: the second option's commands are written."""
    rc = start_with_mouse(pane, binary, workdir,
                          "MB 5 10\nO One\nB echo one\nO Two\nB echo two\nME\n", "rc4.txt")
    pane.wait_stable(lambda rows: any("Two" in r for r in rows[2:24]), "the main menu")
    # xterm's SGR reports, 1-based: moved to row 6 column 12, pressed and
    # released.
    point_and_click(pane, "\x1b[<35;13;7M", "\x1b[<0;13;7M", "\x1b[<0;13;7m")
    expect_chosen(pane, workdir, rc, b"echo two", "not the second option")
    os.remove(os.path.join(workdir, "config.mnu"))
    terminal_restored(pane, workdir)


def click_chooses_last(pane, binary, workdir):
    """A left press on the seventh and last option, the pointer not seen
    before: the seventh option's commands are written, not the first's."""
    names = ["One", "Two", "Three", "Four", "Five", "Six", "Seven"]
    menu = "MB 5 10\n" + "".join(f"O {n}\nB echo {n.lower()}\n" for n in names) + "ME\n"
    rc = start_with_mouse(pane, binary, workdir, menu, "rc5.txt")
    rows = pane.wait_stable(lambda rows: any("Seven" in r for r in rows[2:24]), "the main menu")
    expect("Seven" in rows[11], "the last option is not on row 11", pane)
    # A time rule, not a screen: a click sooner after the menus came is a
    # double-click's second.
    time.sleep(0.5)
    pane.send("\x1b[<0;14;12M")  # row 11, column 13
    pane.wait_read("the press")
    pane.send("\x1b[<0;14;12m")
    expect_chosen(pane, workdir, rc, b"echo seven", "not the last option")
    os.remove(os.path.join(workdir, "config.mnu"))
    terminal_restored(pane, workdir)


def held_button_waited_out(pane, binary, workdir):
    """A click opens the sub-menu; a motion report with the left button still
    held must not choose the sub-menu's first option."""
    batch = os.path.join(workdir, "mnutemp.bat")
    if os.path.exists(batch):
        os.remove(batch)
    rc = start_with_mouse(pane, binary, workdir,
                          "MB 5 10\nO One\nB echo one\nO Sub\nMB 9 20\nO In\nB echo in\nME\nME\n",
                          "rc7.txt")
    pane.wait_stable(lambda rows: any("Sub" in r for r in rows[2:24]), "the main menu")
    point_and_click(pane, "\x1b[<35;13;7M", "\x1b[<0;13;7M", "\x1b[<0;13;7m")
    pane.wait_for(lambda: any("In" in r[20:40] for r in pane.rows()[9:12]), "the sub-menu")
    time.sleep(0.5)  # a time rule, not a screen: past the double-click time
    # Dragged with the left button held, then released.
    pane.send("\x1b[<32;25;10M")
    pane.wait_read("the drag")
    pane.wait_stable(lambda rows: True, "the screen after the drag")
    expect(not os.path.exists(rc), "the held button chose an option", pane)
    pane.send("\x1b[<0;25;10m")
    # Each Escape a key of its own: what it closes gone before the next.
    for k in ("Escape", "Escape", "x"):
        before = pane.rows()
        pane.keys(k)
        if k == "Escape":
            pane.wait_for(lambda: pane.rows()[1:24] != before[1:24], "what Escape closes")
    expect(pane.exit_code(rc) == "rc=1", "the session did not end by leaving", pane)
    expect(not os.path.exists(batch), "a batch file was written", pane)
    os.remove(os.path.join(workdir, "config.mnu"))
    terminal_restored(pane, workdir)


def one_write_clicks(pane, binary, workdir):
    """Press and release in one write, as a tool or a touchpad tap sends
    them: the option under the pointer is chosen."""
    menu = "MB 5 10\nO One\nB echo one\nO Two\nB echo two\nO Three\nB echo three\nME\n"
    for name, click, command in (("rc8.txt", "\x1b[<0;14;7M\x1b[<0;14;7m", b"echo two"),
                                 ("rc9.txt", "\x1b[M .(\x1b[M#.(", b"echo three")):
        rc = start_with_mouse(pane, binary, workdir, menu, name)
        pane.wait_stable(lambda rows: any("Three" in r for r in rows[2:24]), "the main menu")
        time.sleep(0.5)  # a time rule, not a screen: a press this soon after the menus is none
        pane.send(click)
        expect_chosen(pane, workdir, rc, command, f"not the option clicked: {command!r}")
    os.remove(os.path.join(workdir, "config.mnu"))
    terminal_restored(pane, workdir)


def utf8_menu_and_password(pane, binary, workdir):
    """A UTF-8 menu file on a UTF-8 terminal: the option as written, the
    password typed in capitals and UTF-8, the command's bytes unchanged."""
    rc = launch(pane, workdir,
                "MB 5 10\nO Caf\u00e9 \u2192 Gr\u00fc\u00dfe\nP gr\u00fcne\nB echo gr\u00fc\u00dfe\nME\n",
                binary, "rc6.txt")
    rows = pane.wait_stable(lambda rows: any("Caf" in r for r in rows[2:24]), "the main menu")
    expect("A  Caf\u00e9 \u2192 Gr\u00fc\u00dfe \u2502" in rows[5], "the option is not shown as written", pane)
    pane.keys("Enter")
    pane.wait_for(lambda: any("Password:" in r for r in pane.rows()), "the password prompt")
    pane.type("GR\u00fcNE")
    expect(pane.exit_code(rc) == "rc=0", "the password was refused", pane)
    with open(os.path.join(workdir, "mnutemp.bat"), "rb") as f:
        expect(f.read().startswith("\r\necho gr\u00fc\u00dfe\r\n".encode()), "not the command as written", pane)
    terminal_restored(pane, workdir)


def output_below_the_screen(pane, binary, workdir):
    # The pane's size, the screen's left column and the bottom bar's row.
    for cols, n, left, bottom in ((80, 25, 0, 24), (80, 24, 0, 23), (100, 31, 10, 27)):
        pane.resize(cols, n)
        rc = launch(pane, workdir, GOOD_MENU, f"{binary}; echo caf\u00e9", f"rc-below-{n}.txt")
        pane.wait_stable(lambda rows: any("One" in r for r in rows), "the main menu")
        above = pane.capture().split("\n")[bottom - 1]
        pane.keys("Enter")
        expect(pane.exit_code(rc) == "rc=0", f"{cols} x {n}: the option did not run", pane)
        pane.wait_for(lambda: pane.capture().rstrip("\n").endswith("$"),
                      "the prompt after the output")
        rows = pane.capture().split("\n")
        bar = next((r for r in range(len(rows)) if rows[r][left:].startswith("working ...")), -1)
        expect(bar > 0, f"{cols} x {n}: no \"working ...\" on the bottom bar", pane)
        expect(rows[bar + 1] == "caf\u00e9",
               f"{cols} x {n}: the output is not on a line of its own below the bar", pane)
        # Scrolled or not, the screen above the bar stays whole.
        expect(rows[bar - 1] == above, f"{cols} x {n}: the screen above the bar changed", pane)
    pane.resize(80, 25)


AHEAD_MENU = ("MB 5 10\nO Sleep\nB sleep 2\nO Second\nB echo ran > second.txt\n"
              "O Gamma\nB echo g > g.txt\nO Blue\nB echo b > b.txt\nME\n")


def keys_typed_ahead(pane, binary, workdir):
    launcher = os.path.join(os.path.dirname(binary), "qmoor.bat")
    if not os.path.exists(launcher):
        return
    rc = launch(pane, workdir, AHEAD_MENU, launcher, "rc-ahead.txt")
    pane.wait_stable(lambda rows: any("Sleep" in r for r in rows[2:24]), "the main menu")
    pane.keys("Enter")
    pane.wait_for(lambda: any(r.startswith("working ...") for r in pane.rows()), "the option")
    pane.keys("Down", "Enter")
    second = os.path.join(workdir, "second.txt")
    pane.wait_for(lambda: os.path.exists(second), "the second option, chosen by keys typed ahead")
    pane.wait_stable(lambda rows: any("Sleep" in r for r in rows[2:24]), "the menus again")
    # 14: a reply split after its introducer.
    for intro, rest in (("\033]", "11;rgb:0000/0000/0000\033\\"), ("\033_", "Gb=1;OK\033\\")):
        pane.send(intro)
        time.sleep(0.1)
        pane.send(rest)
    time.sleep(0.5)
    ran = [f for f in ("g.txt", "b.txt") if os.path.exists(os.path.join(workdir, f))]
    expect(not ran, f"a split reply ran options: {ran}", pane)
    pane.keys("Escape")
    pane.wait_for(lambda: any("Thank you" in r for r in pane.rows()), "the exit notice")
    pane.keys("x")
    expect(pane.exit_code(rc) == "rc=1", "the launcher's exit code is not 1", pane)


def main():
    run_checks(__doc__, "screen", [fatal_error_screen, resize_and_signal, key_and_clean_exit,
                                   mouse_chooses, standard_streams, modes_left_by_an_option,
                                   click_chooses_last, utf8_menu_and_password,
                                   held_button_waited_out, output_below_the_screen,
                                   one_write_clicks, keys_typed_ahead])


if __name__ == "__main__":
    main()
