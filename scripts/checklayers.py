#!/usr/bin/env python3
"""Checks the include edges under src/ against the table of layers.

Every #include "folder/file.h" in src/ must name the file's own folder or a
folder that the table lets it use, and only src/platform/ may include POSIX
or terminal headers (startup/ may include <getopt.h>, the C library's).
Exits 1 naming each file and line that breaks a rule.
The same table stands in the README's Layout section.

With --planted it checks itself instead: it plants includes that break the
rules (and some that keep them) in a scratch tree and exits 1 unless it
reports exactly the ones that break them.
"""
import os
import re
import sys
import tempfile

# Folder -> the folders it may include, lowest layer first. A folder always
# may include its own files. "main" is src/main.cpp. The four rooms at the
# bottom hold what the console and everything above it use: the program's
# errors, text and its characters, values written as text (dates, numbers,
# colour words), and files over the file-system interface.
BASE = ["errors", "text", "values", "files"]
LAYERS = {
    "errors": [],
    "text": [],
    "values": ["errors", "text"],
    "files": ["errors", "text"],
    "console": BASE,
    "platform": BASE + ["console"],
    "config": BASE + ["console"],
    "menufile": BASE + ["console"],
    "mouse": BASE + ["console"],
    "core": BASE + ["console", "config", "menufile"],
    "widgets": BASE + ["console", "config", "core"],
    "runoption": BASE + ["console", "config", "core", "widgets"],
    "accessories": BASE + ["console", "config", "core", "widgets"],
    "edit": BASE + ["console", "config", "core", "widgets", "runoption"],
    "menuscreen": BASE + ["console", "config", "menufile", "mouse", "core", "widgets",
                          "runoption", "accessories", "edit"],
    "startup": BASE + ["console", "config", "menufile", "mouse", "core", "widgets",
                       "runoption", "accessories", "edit", "menuscreen"],
    "main": BASE + ["console", "platform", "startup"],
}

# The rooms of the platform folder -> the rooms each may include besides its
# own and the folders below the platform. The POSIX room (the services, the
# real disk, the launcher channel and the off-screen platform, none of which
# needs a terminal) stands alone; the terminal platform itself sits on it and
# on its three rooms; the painter reads capabilities from the terminfo room;
# the terminfo reader and the key decoder stand alone.
ROOMS = {
    "platform/headless": [],
    "platform/posix": [],
    "platform/terminal/terminfo": [],
    "platform/terminal/input": [],
    "platform/terminal/paint": ["platform/terminal/terminfo"],
    "platform/terminal": ["platform/posix", "platform/terminal/terminfo",
                          "platform/terminal/paint", "platform/terminal/input"],
}

# System headers that tie a file to POSIX or to the terminal.
SYSTEM_HEADER = re.compile(
    r"^(unistd|getopt|fcntl|termios|term|curses|ncurses|ncursesw/.*|ncurses/.*|termcap|"
    r"poll|signal|dirent|pwd|grp|dlfcn|pthread|sched|spawn|semaphore|syslog|"
    r"utime|glob|fnmatch|libgen|strings|netdb|(sys|arpa|netinet)/.*)\.h$")


# C library headers a folder above the platform may include all the same:
# startup/ reads the command line with getopt_long, which is the C library's
# own and ties the program to no terminal.
C_LIBRARY_IN = {"startup": {"getopt.h"}}


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def cycle(layers):
    """A folder on a cycle of the table, or None when it has none."""
    state = {}

    def visit(folder):
        state[folder] = "open"
        for below in layers.get(folder, []):
            if state.get(below) == "open" or (below not in state and visit(below)):
                return True
        state[folder] = "done"
        return False

    for folder in layers:
        if folder not in state and visit(folder):
            return folder
    return None


def folderof(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else "main"


def roomof(path):
    """The room of the platform folder a file of src/ (or an include path
    under src/) lies in, or None."""
    parts = path.split("/")
    if parts and parts[0] == "src":
        parts = parts[1:]
    folder = "/".join(parts[:-1])
    while folder and folder not in ROOMS:
        folder = folder.rpartition("/")[0]
    return folder or None


def check(root):
    faults = []
    looped = cycle(LAYERS)
    if looped:
        faults.append(f"the table of layers has a cycle through {looped}")
    looped = cycle(ROOMS)
    if looped:
        faults.append(f"the table of rooms has a cycle through {looped}")
    for where, _, names in os.walk(os.path.join(root, "src")):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(where, name), root).replace(os.sep, "/")
            folder = folderof(path)
            if folder not in LAYERS:
                faults.append(f"{path}: folder {folder} is not in the table of layers")
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, header = m.groups()
                    if kind == "<":
                        if (SYSTEM_HEADER.match(header) and folder != "platform"
                                and header not in C_LIBRARY_IN.get(folder, ())):
                            faults.append(f"{path}:{number}: <{header}> outside src/platform/")
                        continue
                    target = header.split("/")[0] if "/" in header else folder
                    if target != folder and target not in LAYERS[folder]:
                        faults.append(f"{path}:{number}: {folder} may not include \"{header}\"")
                    room, into = roomof(path), roomof(header)
                    if room and into and into != room and into not in ROOMS[room]:
                        faults.append(f"{path}:{number}: {room}/ may not include \"{header}\"")
    return faults


# File of a scratch tree -> the include planted in it, and whether the check
# must report it.
PLANTED = [
    ("src/errors/planted.h", '"text/text.h"', True),           # errors/ stands alone
    ("src/text/planted.cpp", '"console/screen.h"', True),      # nothing low looks up
    ("src/text/planted.h", '"errors/internal_error.h"', True),
    ("src/values/planted.cpp", '"files/file_system.h"', True),  # side by side
    ("src/files/planted.cpp", '"values/dates.h"', True),
    ("src/files/planted.h", '"text/utf8.h"', False),
    ("src/values/planted.h", '"errors/internal_error.h"', False),
    ("src/console/planted.cpp", '"startup/run_cycle.h"', True),
    ("src/console/planted.h", '"files/text_file.h"', False),
    ("src/config/planted.cpp", '"menufile/menu_table.h"', True),
    ("src/menuscreen/planted.cpp", '"values/numbers.h"', False),
    ("src/files/planted_posix.cpp", "<unistd.h>", True),
    ("src/console/planted_getopt.cpp", "<getopt.h>", True),
    ("src/startup/planted_getopt.cpp", "<getopt.h>", False),
    ("src/platform/posix/planted.cpp", '"platform/terminal/terminal_platform.h"', True),
    ("src/platform/posix/planted.h", '"files/file_system.h"', False),
    ("src/platform/posix/planted_posix.cpp", "<unistd.h>", False),
    ("src/platform/terminal/paint/planted.cpp", '"platform/posix/posix_services.h"', True),
    ("src/platform/terminal/planted.cpp", '"platform/posix/posix_services.h"', False),
    ("src/platform/headless/planted.cpp", '"platform/posix/posix_file_system.h"', True),
    ("src/planted_room/planted.cpp", '"console/screen.h"', True),  # not in the table
]


def planted():
    """The faults of the planted tree that the check gets wrong."""
    wrong = []
    with tempfile.TemporaryDirectory() as root:
        for path, header, _ in PLANTED:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "a", encoding="utf-8") as f:
                f.write(f"#include {header}\n")
        faults = check(root)
        for path, header, breaks in PLANTED:
            reported = any(fault.startswith(path + ":") for fault in faults)
            if reported != breaks:
                wrong.append(f"{path}: #include {header} "
                             + ("not reported" if breaks else "reported, but keeps the rules"))
    return wrong


def main():
    if sys.argv[1:] == ["--planted"]:
        wrong = planted()
        for fault in wrong:
            print(fault, file=sys.stderr)
        return 1 if wrong else 0
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(root)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
