"""Reads the terminal on standard input, raw, for a second, and writes what
came as a Python bytes literal to the file named: an option's command in
the mouse end-to-end checks, which expect it to read nothing.

Usage: python3 mouse_reader.py FILE
"""
import os
import select
import sys
import termios
import time
import tty

old = termios.tcgetattr(0)
tty.setraw(0, termios.TCSANOW)  # keeping what waits: TCSAFLUSH would drop it
got = b""
end = time.monotonic() + 1.0
try:
    while end > time.monotonic():
        if select.select([0], [], [], end - time.monotonic())[0]:
            got += os.read(0, 1024)
finally:
    termios.tcsetattr(0, termios.TCSADRAIN, old)
with open(sys.argv[1], "w") as f:
    f.write(repr(got) + "\n")
