"""One process on a fresh pseudo-terminal that is its controlling terminal:
what the end-to-end tests and the whole-process benchmarks drive the shell
through. Bytes go in with send; everything the process writes is kept in
`out`; every wait has a bound."""
import fcntl
import os
import select
import signal
import struct
import termios
import time

QUIET = 0.15  # seconds without output that end a burst


class Session:
    """Starts argv in workdir with exactly env, on a rows x cols terminal."""

    def __init__(self, argv, workdir, env, rows=25, cols=80):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, os.ttyname(slave), os.O_RDWR, 0),
            (os.POSIX_SPAWN_DUP2, 0, 1),
            (os.POSIX_SPAWN_DUP2, 0, 2),
        ]
        program = os.path.abspath(argv[0]) if os.sep in argv[0] else argv[0]
        cwd = os.getcwd()
        os.chdir(workdir)
        self.start = time.perf_counter()
        try:
            self.pid = os.posix_spawn(program, list(argv), env, file_actions=actions,
                                      setsid=True)
        finally:
            os.chdir(cwd)
        os.close(slave)
        self.out = bytearray()
        self.closed = False
        self.status = None

    def read(self, timeout):
        """Reads what arrives within timeout seconds; False at the end."""
        if self.closed:
            return False
        ready, _, _ = select.select([self.master], [], [], max(timeout, 0))
        if not ready:
            return True
        try:
            chunk = os.read(self.master, 65536)
        except OSError:  # EIO: the last holder of the terminal has gone
            chunk = b""
        if not chunk:
            self.closed = True
            return False
        self.out += chunk
        return True

    def read_until(self, test, seconds=10.0):
        """Reads until test(out) holds; raises after seconds."""
        end = time.monotonic() + seconds
        while not test(self.out):
            if time.monotonic() > end or not self.read(end - time.monotonic()):
                raise RuntimeError(f"timed out; the terminal got:\n{bytes(self.out)[-2000:]!r}")

    def read_quiet(self, quiet=QUIET, seconds=10.0):
        """Reads until no byte has come for `quiet` seconds."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            size = len(self.out)
            if not self.read(quiet) or len(self.out) == size:
                return

    def send(self, data):
        os.write(self.master, data)

    def finish(self, seconds=None):
        """Reads to the end and waits for the process: (seconds, exit code).
        With a bound, a process still running after it is killed first."""
        end = None if seconds is None else time.monotonic() + seconds
        while self.read(10.0 if end is None else min(1.0, max(end - time.monotonic(), 0))):
            if end is not None and time.monotonic() > end:
                self.signal(signal.SIGKILL)
                end = None
        _, status, _ = os.wait4(self.pid, 0)
        elapsed = time.perf_counter() - self.start
        os.close(self.master)
        self.status = os.waitstatus_to_exitcode(status)
        return elapsed, self.status

    def signal(self, number):
        try:
            os.kill(self.pid, number)
        except ProcessLookupError:
            pass

    def kill(self):
        self.signal(signal.SIGTERM)
        return self.finish()

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
