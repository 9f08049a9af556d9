#!/usr/bin/env python3
"""End-to-end check that the terminal's cursor rests on what is current, in a
real terminal (tmux), for screen readers that follow it.

Usage: cursor_tmux.py path/to/quilmoor

1. On the main menu the pane's cursor stands on the first cell of the bar's
   option; after Down on the next option's; after a clock tick on the top
   bar it is back on the bar.
2. In a larger pane, where the screen stands centred, it stands on the
   same cell of the screen, moved with it.

Exits 77 (skipped) when tmux is not installed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_pane import expect, launch, run_checks, terminal_restored  # noqa: E402

MENU = ("MB 5 20\nO One\nMS The first option\nB echo one\n"
        "O Two\nMS The second option\nB echo two\nME\n")


def cursor(pane):
    x, y = pane.tmux("display", "-p", "-t", "e2e", "#{cursor_x} #{cursor_y}").split()
    return int(x), int(y)


def expect_cursor(pane, cell, what):
    pane.wait_for(lambda: cursor(pane) == cell, f"the cursor at {cell} {what} (it is at "
                  f"{cursor(pane)})", seconds=3.0)


def rows(pane):
    """Every row of the pane, however many it has."""
    return pane.capture().split("\n")


def row(pane, n):
    shown = rows(pane)
    return shown[n] if n < len(shown) else ""


def clock(pane, top, left):
    return row(pane, top)[left + 71:left + 79]


def cursor_on_the_bar(pane, binary, workdir, top=0, left=0, name="rc.txt"):
    rc = launch(pane, workdir, MENU, binary, name)
    pane.wait_for(lambda: "The first option" in row(pane, top + 24), "the main menu")
    expect_cursor(pane, (left + 20, top + 5), "on the first option")
    pane.keys("Down")
    pane.wait_for(lambda: "The second option" in row(pane, top + 24), "the bar on Two")
    expect_cursor(pane, (left + 20, top + 6), "on the second option after Down")
    shown = clock(pane, top, left)
    pane.wait_for(lambda: clock(pane, top, left) != shown, "a clock tick")
    expect(cursor(pane) == (left + 20, top + 6),
           f"the cursor left the bar after a tick: {cursor(pane)}", pane)
    menu = rows(pane)
    pane.keys("Escape")
    pane.wait_for(lambda: rows(pane)[top + 3:top + 24] != menu[top + 3:top + 24], "the exit notice")
    pane.keys("x")
    expect(pane.exit_code(rc) == "rc=1", "exit code is not 1", pane)
    terminal_restored(pane, workdir)


def cursor_in_a_larger_pane(pane, binary, workdir):
    pane.resize(100, 31)
    try:
        cursor_on_the_bar(pane, binary, workdir, top=3, left=10, name="rc2.txt")
    finally:
        pane.resize(80, 25)


def main():
    run_checks(__doc__, "screen", [cursor_on_the_bar, cursor_in_a_larger_pane])


if __name__ == "__main__":
    main()
