"""Real terminal windows on a private X server (Xvfb), driven with xdotool:
one 80 x 25 window in a fixed font, keys typed and the mouse moved and
clicked on a screen cell. An xterm reads its screen back through its own
print-immediate action (bound to F12, which the program never sees); a VTE
window (xfce4-terminal) shows the same program but cannot be read. Every
wait is bounded.
"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import time

TOOLS = ("Xvfb", "xterm", "xdotool")
FONT = "DejaVu Sans Mono"
FONT_SIZE = "10"


def tools_or_skip(tools=TOOLS, packages="xvfb xterm xdotool"):
    """Exits with 77 (skipped), naming what is missing, when a tool is not
    installed."""
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print(f"{', '.join(missing)} not installed (Debian: {packages}): skipped")
        sys.exit(77)


def wait_until(test, what, seconds, show=None):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        got = test()
        if got:
            return got
        time.sleep(0.05)
    raise AssertionError(f"timed out after {seconds} s waiting for {what}"
                         + (f"; screen:\n{show()}" if show else ""))


class XServer:
    """Xvfb on a display nobody uses: QM_XVFB_DISPLAY when set, else the
    first free one from :90 on."""

    def __init__(self):
        self.proc = None
        self.display = None

    def start(self):
        first = int(os.environ.get("QM_XVFB_DISPLAY", "90"))
        for number in range(first, first + 40):
            if (os.path.exists(f"/tmp/.X{number}-lock")
                    or os.path.exists(f"/tmp/.X11-unix/X{number}")):
                continue
            proc = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp", "-noreset"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Ours once its lock file names it and its socket is there: a
            # server started at the same moment on the same number exits.
            def ready():
                try:
                    with open(f"/tmp/.X{number}-lock") as f:
                        mine = f.read().strip() == str(proc.pid)
                except OSError:
                    mine = False
                return mine and os.path.exists(f"/tmp/.X11-unix/X{number}")
            end = time.monotonic() + 10
            while time.monotonic() < end and proc.poll() is None and not ready():
                time.sleep(0.05)
            if proc.poll() is None and ready():
                self.proc, self.display = proc, f":{number}"
                return self.display
            if proc.poll() is None:
                proc.kill()
            proc.wait()
        raise AssertionError("no free display for Xvfb")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class Window:
    """One terminal window titled `title` running `command` through sh in
    `workdir`; the terminal's own start is `arguments`."""

    def __init__(self, display, workdir, title):
        self.display = display
        self.workdir = workdir
        self.title = title
        self.proc = None
        self.window = None
        self.cell = (8, 16)
        self.origin = (0, 0)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True,
                              text=True, timeout=20).stdout

    def env(self):
        return {"PATH": "/usr/bin:/bin", "HOME": self.workdir, "LANG": "C.UTF-8",
                "DISPLAY": self.display}

    def arguments(self, command):
        raise NotImplementedError

    def start(self, command):
        log = os.path.join(self.workdir, f"{self.title}.log")
        with open(log, "w") as f:
            self.proc = subprocess.Popen(self.arguments(command), cwd=self.workdir,
                                         env=self.env(), stdout=f, stderr=subprocess.STDOUT,
                                         start_new_session=True)
        self.window = wait_until(lambda: self.xdotool("search", "--onlyvisible", "--name",
                                                         f"^{self.title}$")
                                 .split()[:1], "the terminal's window", 15,
                                 lambda: f"the terminal's output: {open(log).read()}")[0]
        geometry = dict(line.split("=", 1) for line in
                        self.xdotool("getwindowgeometry", "--shell", self.window).split())
        self.cell = (int(geometry["WIDTH"]) // 80, int(geometry["HEIGHT"]) // 25)
        self.origin = (int(geometry["X"]), int(geometry["Y"]))
        # No window manager: the keyboard goes to the window under the pointer.
        self.point(24, 79)
        self.xdotool("windowfocus", self.window)

    def point(self, row, col):
        """The pointer to the middle of a screen cell (0-based)."""
        x = self.origin[0] + col * self.cell[0] + self.cell[0] // 2
        y = self.origin[1] + row * self.cell[1] + self.cell[1] // 2
        self.xdotool("mousemove", "--sync", str(x), str(y))

    def click(self, row, col, button=1):
        self.point(row, col)
        self.xdotool("click", str(button))

    def keys(self, *names):
        """Keys by their X names: Return, Escape, Down, alt+c ..."""
        self.xdotool("key", "--delay", "60", *names)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)

    def wait_exit(self, rcfile, seconds=15):
        """The line "rc=N" that the command writes to `rcfile` as it ends."""
        path = os.path.join(self.workdir, rcfile)

        def done():
            if os.path.exists(path):
                text = open(path).read()
                return text.strip() if text.endswith("\n") else None
            return None
        return wait_until(done, "the program's exit", seconds,
                          self.text if self.proc.poll() is None else None)

    def text(self):
        return "(this terminal's screen is not read)"

    def stop(self):
        """Ends the terminal and what runs in it: its process group."""
        if self.proc and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
            except ProcessLookupError:
                self.proc.wait()


class Xterm(Window):
    """An xterm whose screen can be read."""

    def __init__(self, display, workdir, title):
        super().__init__(display, workdir, title)
        self.dumps = os.path.join(workdir, f"{title}-screen")

    def arguments(self, command):
        resources = [
            f"XTerm*printFileImmediate: {self.dumps}",
            "XTerm*printOptsImmediate: 1",  # the screen as it shows, no saved lines
            "XTerm*printModeImmediate: 0",  # plain text
            "XTerm*VT100.translations: #override <Key>F12: print-immediate()",
        ]
        args = ["xterm", "-geometry", "80x25", "-b", "0", "-fa", FONT, "-fs", FONT_SIZE,
                "-title", self.title, "+sb"]
        for r in resources:
            args += ["-xrm", r]
        return args + ["-e", "sh", "-c", command]

    def rows(self):
        """The 25 rows on the screen now, from a dump xterm writes. A key
        pressed before the window takes keys is lost: F12 again then."""
        def dumped():
            files = glob.glob(self.dumps + "*")
            if not files:
                return None
            with open(files[0], encoding="utf-8", errors="replace") as f:
                text = f.read()
            lines = text.split("\n")
            return lines if len(lines) >= 25 else None

        end = time.monotonic() + 10
        while time.monotonic() < end:
            if self.proc.poll() is not None:
                raise AssertionError(f"xterm has ended (status {self.proc.returncode})")
            for old in glob.glob(self.dumps + "*"):
                os.remove(old)
            self.xdotool("key", "F12")
            try:
                lines = wait_until(dumped, "xterm's screen dump", 1)
                return (lines + [""] * 25)[:25]
            except AssertionError:
                continue
        raise AssertionError("xterm wrote no screen dump within 10 s")

    def text(self):
        try:
            return "\n".join(self.rows())
        except AssertionError as e:
            return str(e)

    def wait_for(self, test, what, seconds=15):
        """The rows once they pass `test`."""
        return wait_until(lambda: (lambda rows: rows if test(rows) else None)(self.rows()),
                          what, seconds, self.text)


class Vte(Window):
    """An xfce4-terminal window (VTE), a server of its own, with no menu
    bar, tool bar or scroll bar: the terminal cells fill it."""

    def arguments(self, command):
        args = ["xfce4-terminal", "--disable-server", "--hide-menubar", "--hide-toolbar",
                "--hide-scrollbar", "--geometry", "80x25", "--font", f"{FONT} {FONT_SIZE}",
                "--title", self.title, "-x", "sh", "-c", command]
        # Its settings and accessibility want a session bus; a private one
        # ends with the window.
        if shutil.which("dbus-launch"):
            args = ["dbus-launch", "--exit-with-session"] + args
        return args
