#!/usr/bin/env python3
"""End-to-end checks of the terminal sizes and looks in a real terminal
(tmux), and of the xterm Alt mode on a pseudo-terminal.

Usage: terminal_sizes_tmux.py path/to/quilmoor

1. 80 x 24: the screen without its row 23, the bottom bar on the last
   line; Ctrl-L paints over line noise; the bar moves down and Enter
   chooses the option under it.
2. Too small: Enter, arrows and Esc typed at the size notice do nothing;
   growing the terminal brings the menus back and keys work again. The
   exit notice on 80 x 24 keeps its "Press Any Key" edge above the bottom
   bar (row 2 is left out instead); at 30 x 10 the size notice is folded.
3. 100 x 31: the screen centred in the border colour, a click mapped
   through the offset; after a storm of resizes (1 x 1 to 300 x 100) the
   picture is right at 100 x 31 and at 80 x 24 and keys still work.
4. NO_COLOR with the example configuration: the bar is shown in reverse
   video, the other options are not.
5. On an xterm, Meta-sends-Escape is saved and set at start and put back
   at the end; on other terminals it is never sent.
6. The bar moving over options whose centred messages grow and shrink by a
   cell or two: after each move the screen, looks included, is the same as
   the one Ctrl-L paints afresh.

Exits 77 (skipped) when tmux is not installed.
"""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pty_session import Session  # noqa: E402
from tmux_pane import expect, launch, run_checks  # noqa: E402

MENU = "MB 5 10\nO One\nMS the first option\nB echo one\nO Two\nB echo two\nO Three\nB echo three\nME\n"
SHADE = "\u2591" * 80
EXAMPLE_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                              "examples", "config.mnu")


def lines(pane, n):
    out = pane.capture().split("\n")
    return (out + [""] * n)[:n]


def styled(pane, row):
    """One row of the pane with its SGR sequences."""
    out = pane.tmux("capture-pane", "-e", "-p", "-t", "e2e").split("\n")
    return out[row] if row < len(out) else ""


def sgr_at(line, word):
    """The SGR parameters in force at the first character of `word` in a
    row captured with its sequences."""
    state, text = set(), ""
    i = 0
    while i < len(line):
        m = re.match(r"\x1b\[([0-9;]*)m", line[i:])
        if m:
            for p in (m.group(1) or "0").split(";"):
                if p in ("", "0"):
                    state.clear()
                else:
                    state.add(p)
            i += m.end()
            continue
        text += line[i]
        if text.endswith(word):
            return state
        i += 1
    return None


def cells(line):
    """The cells of a row captured with its sequences: (glyph, foreground,
    background, attributes), a blank's foreground left out (it does not
    show)."""
    foreground = background = None
    attributes = set()
    out = []
    i = 0
    while i < len(line):
        m = re.match(r"\x1b\[([0-9;]*)m", line[i:])
        if not m:
            out.append((line[i], None if line[i] == " " else foreground, background,
                        frozenset(attributes)))
            i += 1
            continue
        ps = [int(p) if p else 0 for p in (m.group(1) or "0").split(";")]
        k = 0
        while k < len(ps):
            p = ps[k]
            if p in (38, 48) and k + 2 < len(ps) and ps[k + 1] == 5:
                foreground, background = ((ps[k + 2], background) if p == 38
                                          else (foreground, ps[k + 2]))
                k += 3
                continue
            if p == 0:
                foreground = background = None
                attributes.clear()
            elif p == 39:
                foreground = None
            elif p == 49:
                background = None
            elif 30 <= p <= 37 or 90 <= p <= 97:
                foreground = p
            elif 40 <= p <= 47 or 100 <= p <= 107:
                background = p
            elif p in (22, 24, 25, 27):
                attributes.discard(p - 20)
            else:
                attributes.add(p)
            k += 1
        i += m.end()
    return out


def row_of(rows, word):
    return next(r for r, line in enumerate(rows) if word in line)


def start(pane, binary, workdir, name, prefix=""):
    """Runs the program on MENU in the pane; returns the file its exit code
    goes to."""
    return launch(pane, workdir, MENU, prefix + binary, name)


def chosen(workdir):
    with open(os.path.join(workdir, "mnutemp.bat"), "rb") as f:
        return f.read()


def menu_at(pane, n, top, left):
    """Waits for the screen placed at `top`, `left` on a pane of `n` lines."""
    def ready():
        rows = lines(pane, n)
        return ("Quillmoor Menu Shell" in rows[top][left:left + 80]
                and rows[top + 1][left:left + 80] in (SHADE, "\u2592" * 80)
                and "Three" in "".join(rows))
    return pane.wait_stable(lambda rows: ready(), f"the menu screen at {top},{left}",
                            read=lambda: lines(pane, n))


def twenty_four_lines(pane, binary, workdir):
    pane.resize(80, 24)
    rc = start(pane, binary, workdir, "rc1.txt")
    rows = menu_at(pane, 24, 0, 0)
    expect(rows[22] == SHADE, "row 22 is not the pattern", pane)
    expect("the first option" in rows[23], "no bottom bar on the last line", pane)
    # Line noise written across the screen; Ctrl-L paints it all again.
    tty = pane.tmux("display-message", "-p", "-t", "e2e", "#{pane_tty}").strip()
    with open(tty, "w") as noise:
        noise.write("\x1b[12;30Hline noise\x1b[2;1H\x1b[2K")
    pane.wait_for(lambda: "line noise" in lines(pane, 24)[11], "the noise on the screen")
    pane.keys("C-l")
    pane.wait_for(lambda: lines(pane, 24)[1:] == rows[1:], "the screen repainted by Ctrl-L")
    two = row_of(rows, "Two")
    before = sgr_at(styled(pane, two), "Two")
    pane.keys("Down")
    pane.wait_for(lambda: sgr_at(styled(pane, two), "Two") != before, "the bar on Two")
    pane.keys("Enter")
    expect(pane.exit_code(rc) == "rc=0", "Enter chose nothing", pane)
    expect(chosen(workdir).startswith(b"\r\necho two\r\n"), "not the option under the bar", pane)


def too_small_holds_keys(pane, binary, workdir):
    pane.resize(80, 25)
    rc = start(pane, binary, workdir, "rc2.txt")
    shown = menu_at(pane, 25, 0, 0)
    pane.resize(70, 20)
    notice = "Quillmoor needs 80 x 24 (has 70 x 20)"
    pane.wait_for(lambda: pane.rows()[0] == notice, "the size notice")
    for k in ("Down", "Enter", "Escape", "x", "Enter"):
        pane.keys(k)
        pane.wait_read(f"{k} at the size notice")
    # Each key read at the notice: the menus come back as they were, the
    # bar where it stood, and nothing ran.
    pane.resize(80, 25)
    pane.wait_for(lambda: pane.rows()[1:] == shown[1:], "the menus back after growing")
    expect(not os.path.exists(rc), "a key typed at the size notice acted", pane)
    pane.keys("Escape")
    pane.wait_for(lambda: pane.rows()[3:24] != shown[3:24], "the exit notice")
    pane.keys("x")
    expect(pane.exit_code(rc) == "rc=1", "keys do not work after growing", pane)


def exit_notice_on_24_lines(pane, binary, workdir):
    pane.resize(80, 24)
    rc = start(pane, binary, workdir, "rc6.txt")
    menu_at(pane, 24, 0, 0)
    pane.keys("Escape")
    pane.wait_for(lambda: "< Press Any Key To Continue >" in lines(pane, 24)[22],
                  "the exit notice's edge on the last line but one")
    rows = lines(pane, 24)
    expect("the first option" in rows[23], "no bottom bar under the notice", pane)
    expect(rows[1] == SHADE and "╔" in rows[2], "not row 2 left out above the notice", pane)
    pane.resize(30, 10)
    pane.wait_for(lambda: lines(pane, 10)[:2] == ["Quillmoor needs 80 x 24 (has", "30 x 10)"],
                  "the size notice folded on 30 columns")
    pane.resize(80, 24)
    pane.wait_for(lambda: lines(pane, 24) == rows, "the exit notice back on 80 x 24")
    pane.keys("x")
    expect(pane.exit_code(rc) == "rc=1", "the exit notice did not end the shell", pane)


def centred_and_storm(pane, binary, workdir):
    with open(os.path.join(workdir, "config.mnu"), "w") as f:
        f.write("usemouse=yes\n")
    pane.resize(100, 31)
    rc = start(pane, binary, workdir, "rc3.txt")
    rows = menu_at(pane, 31, 3, 10)
    expect(all(r.strip() == "" for r in rows[:3] + rows[28:]), "rows outside the screen", pane)
    expect(all(r[:10].strip() == "" for r in rows[3:28]), "columns left of the screen", pane)
    border = styled(pane, 3)[:40]  # the border left of the top bar
    expect("48;5;37" in border or "46m" in border, f"no cyan border: {border!r}", pane)
    centred = rows

    # The storm, ending on each kind of size.
    sizes = [(1, 1), (300, 100), (79, 25), (80, 23), (200, 24), (81, 26), (5, 100), (300, 1)]
    for cols, n in sizes + [(100, 31)]:
        pane.resize(cols, n)
    pane.wait_for(lambda: lines(pane, 31)[4:31] == centred[4:31], "the centred screen after a storm")
    for cols, n in sizes + [(80, 24)]:
        pane.resize(cols, n)
    pane.wait_for(lambda: lines(pane, 24)[22] == SHADE and lines(pane, 24)[1] == SHADE
                  and "Two" in "".join(lines(pane, 24)), "the 24-line screen after a storm")
    for cols, n in sizes + [(70, 20)]:
        pane.resize(cols, n)
    pane.wait_for(lambda: pane.rows()[0].startswith("Quillmoor needs"), "the notice after a storm")
    pane.resize(100, 31)
    pane.wait_for(lambda: lines(pane, 31)[4:31] == centred[4:31], "the centred screen again")

    # Option Two stands at row 6, column 12 of the screen: 10, 23 (1-based)
    # on this terminal. A motion report, then the press and the release.
    for report in ("\x1b[<35;23;10M", "\x1b[<0;23;10M", "\x1b[<0;23;10m"):
        pane.send(report)
        pane.wait_read("the mouse report")
    expect(pane.exit_code(rc) == "rc=0", "the click chose nothing", pane)
    expect(chosen(workdir).startswith(b"\r\necho two\r\n"), "not the option clicked", pane)
    os.remove(os.path.join(workdir, "config.mnu"))


def no_colour_bar(pane, binary, workdir):
    shutil.copy(EXAMPLE_CONFIG, os.path.join(workdir, "config.mnu"))
    pane.resize(80, 25)
    rc = start(pane, binary, workdir, "rc4.txt", prefix="NO_COLOR=1 ")
    rows = menu_at(pane, 25, 0, 0)
    bar = sgr_at(styled(pane, row_of(rows, "One")), "One")
    other = sgr_at(styled(pane, row_of(rows, "Two")), "Two")
    expect(bar is not None and "7" in bar, f"the bar is not reverse: {bar}", pane)
    expect(other is not None and "7" not in other, f"an option is reverse: {other}", pane)
    colours = [p for p in bar | other
               if p.isdigit() and (30 <= int(p) <= 48 or 90 <= int(p) <= 107) and p not in ("39",)]
    expect(not colours, f"colours sent under NO_COLOR: {bar} {other}", pane)
    menu = pane.rows()
    pane.keys("Escape")
    pane.wait_for(lambda: pane.rows()[3:24] != menu[3:24], "the exit notice")
    pane.keys("x")
    expect(pane.exit_code(rc) == "rc=1", "did not end", pane)
    os.remove(os.path.join(workdir, "config.mnu"))


def meta_escape(binary, workdir, term, xterm_version=None):
    """What the program writes to a pseudo-terminal from start to end."""
    env = {"PATH": "/usr/bin:/bin", "HOME": workdir, "TERM": term, "LANG": "C.UTF-8"}
    if xterm_version:
        env["XTERM_VERSION"] = xterm_version
    s = Session([binary], workdir, env)
    s.read_until(lambda out: b"Three" in out)
    s.read_quiet()
    shown = len(s.out)
    s.send(b"\x1b")
    s.read_until(lambda out: len(out) > shown)  # the exit notice
    s.read_quiet()
    s.send(b"x")
    s.finish(seconds=10)
    return bytes(s.out)


def moved_messages(pane, binary, workdir):
    pane.resize(80, 25)
    words = ("two", "three", "four", "seven", "six", "eleven", "one")
    menu = "MB 5 20\n" + "".join(f"O Option {w}\nMS Message of option {w}\nB echo {w}\n"
                                 for w in words) + "ME\n"
    rc = launch(pane, workdir, menu, binary, "rc5.txt")
    pane.wait_for(lambda: "Message of option two" in lines(pane, 25)[24], "the first message")
    for w in words[1:]:
        pane.keys("Down")
        pane.wait_stable(lambda rows, w=w: f"Message of option {w}" in rows[24], f"message {w}")
        # The top row holds the clock, which may tick in between.
        moved = pane.tmux("capture-pane", "-e", "-N", "-p", "-t", "e2e").split("\n")[1:25]
        pane.keys("C-l")
        pane.wait_read("Ctrl-L")
        pane.wait_stable(lambda rows: f"Message of option {w}" in rows[24], "the screen afresh")
        afresh = pane.tmux("capture-pane", "-e", "-N", "-p", "-t", "e2e").split("\n")[1:25]
        differ = [f"{a!r}\n{b!r}" for a, b in zip(moved, afresh) if cells(a) != cells(b)]
        expect(not differ, f"the screen after the move to {w} is not the one painted afresh: "
               + "\n".join(differ), pane)
    pane.keys("Enter")
    expect(pane.exit_code(rc) == "rc=0", "Enter chose nothing", pane)


def meta_escape_checks(binary, workdir):
    with open(os.path.join(workdir, "quilmoor.mnu"), "w") as f:
        f.write(MENU)
    # xterm itself: an xterm entry and the XTERM_VERSION it sets.
    out = meta_escape(binary, workdir, "xterm-256color", "XTerm(379)")
    on, back = out.find(b"\x1b[?1036s\x1b[?1036h"), out.rfind(b"\x1b[?1036r")
    if on < 0 or back < on or back < out.rfind(b"\x1b[?1036h"):
        raise AssertionError(f"Meta-sends-Escape not set and put back: {out[-300:]!r}")
    # Another terminal under an xterm name (kitty's xterm-kitty) or none.
    for term in ("xterm-256color", "screen"):
        out = meta_escape(binary, workdir, term)
        if b"1036" in out:
            raise AssertionError(f"Meta-sends-Escape sent to a terminal that is no xterm: {term}")


def main():
    run_checks(__doc__, "xterm-256color",
               [twenty_four_lines, too_small_holds_keys, exit_notice_on_24_lines,
                centred_and_storm, no_colour_bar,
                moved_messages],
               before=meta_escape_checks)


if __name__ == "__main__":
    main()
