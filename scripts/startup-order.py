#!/usr/bin/env python3
"""Writes scripts/startup.order: the functions one round trip of the shell runs
(start, paint the menu of the benchmarks, Enter, write mnutemp.bat, exit), by
their symbol names. The build hands the list to the linker, which lays those
functions out together, so that a start faults in fewer pages of code.

Usage: startup-order.py path/to/quilmoor      (needs valgrind)

Run it again after large changes to the start-up path; a stale list costs
only some of the gain, never correctness. With perf installed it links the
shell again (cmake --build on its build directory) between its native runs.
"""
import os
import re
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "bench"))
import menu_bench  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("\n\n")[2])
    valgrind = shutil.which("valgrind")
    if not valgrind:
        sys.exit("startup-order.py: valgrind is needed (Debian package valgrind)")
    shell = os.path.abspath(sys.argv[1])
    env = menu_bench.shell_env()
    with menu_bench.menu_folder("qm-order-") as workdir:
        profile = os.path.join(workdir, "callgrind.out")
        argv = [valgrind, "--tool=callgrind", "--demangle=no",
                f"--callgrind-out-file={profile}", shell]
        # Twice: the second run writes over the first one's batch file, as
        # every round after a user's first does.
        for _ in range(2):
            s = menu_bench.Session(argv, workdir, env)
            s.read_until(menu_bench.painted, seconds=60)
            s.send(menu_bench.ENTER)
            s.finish()
        with open(profile, encoding="utf-8", errors="replace") as f:
            text = f.read()
    names = set()
    for m in re.finditer(r"^c?fn=\(\d+\) (\S+)$", text, re.M):
        name = m.group(1)
        if not name.startswith("(") and not name.startswith("0x") and "'" not in name:
            names.add(name)
    chosen = native_string_functions(shell, env) | cold_parts(shell, names)
    out = os.path.join(HERE, "startup.order")
    # What native runs found before lies among the laid-out pages now and
    # faults no more, so it cannot be found again: kept while the shell has it.
    if shutil.which("perf") and os.path.exists(out):
        with open(out) as f:
            chosen |= ({line.strip() for line in f} & text_symbols(shell)) - names
    write_order(out, names, chosen)
    # Where perf is installed, what runs only natively is found by the faults
    # its first run takes, a function for each block of pages: linked again
    # with those laid out too, the next run shows the next, until none is
    # left outside (at most a few rounds).
    build = os.path.dirname(shell)
    for _ in range(6):
        found = native_first_runs(shell, env) - names - chosen
        if not found:
            break
        chosen |= found
        write_order(out, names, chosen)
        if subprocess.run(["cmake", "--build", build, "--target", os.path.basename(shell)],
                          stdout=subprocess.DEVNULL).returncode != 0:
            sys.exit(f"startup-order.py: linking {shell} again failed")
    print(f"{out}: {len(names | chosen)} functions")


def write_order(out, names, chosen):
    with open(out, "w") as f:
        f.write("".join(n + "\n" for n in sorted(names)))
        # After the rest: the variants of the C library's string functions
        # this processor runs, which valgrind's own choice (the processor it
        # emulates) leaves out, what runs only natively, and the parts the
        # compiler moved out of line as unlikely (the unwinding to main at
        # the end runs them), which the profile counts in with their
        # functions. Left out, they would lie scattered among code never
        # run, each faulting in pages of its own.
        f.write("".join(n + "\n" for n in sorted(chosen - names)))


def native_first_runs(shell, env):
    """The functions whose first run faults in a page of code in a native
    round trip (perf record, where perf is installed): those the C library
    runs only outside valgrind (a lock taken at start, the main program's
    link map) among them. Empty without perf."""
    perf = shutil.which("perf")
    if not perf:
        return set()
    names = set()
    with menu_bench.menu_folder("qm-order-") as workdir:
        data = os.path.join(workdir, "faults.data")
        argv = [perf, "record", "-q", "-e", "page-faults", "-c", "1", "-d", "-o", data, shell]
        try:
            s = menu_bench.Session(argv, workdir, env)
            s.read_until(menu_bench.painted, seconds=20)
            s.send(menu_bench.ENTER)
            s.finish()
            script = subprocess.run([perf, "script", "-i", data, "-F", "addr,sym,ip",
                                     "--no-demangle"], capture_output=True, text=True).stdout
        except (OSError, RuntimeError):
            return set()
    for line in script.splitlines():
        fields = line.split()
        # A fault on fetching an instruction: the address is where it ran.
        if len(fields) >= 4 and fields[0] == fields[-2] and not fields[-1].startswith("["):
            names.add(fields[-1])
    return names


def text_symbols(shell):
    listing = subprocess.run(["nm", shell], capture_output=True, text=True).stdout
    return {fields[2] for fields in (line.split() for line in listing.splitlines())
            if len(fields) == 3 and fields[1] in "tTiW"}


def cold_parts(shell, names):
    """The out-of-line `.cold` parts of the functions named."""
    listing = subprocess.run(["nm", shell], capture_output=True, text=True).stdout
    return {line.split()[-1] for line in listing.splitlines()
            if line.endswith(".cold") and line.split()[-1][:-5] in names}


def native_string_functions(shell, env):
    """The functions the shell's IRELATIVE slots hold once it has started
    natively: the variants of memcpy, strlen and the like that this processor
    picks. Empty where the shell is not linked static-pie or /proc/PID/mem
    cannot be read."""
    relocs = subprocess.run(["readelf", "-rW", shell], capture_output=True, text=True).stdout
    slots = [int(line.split()[0], 16) for line in relocs.splitlines()
             if "R_X86_64_IRELATIV" in line]
    if not slots:
        return set()
    symbols = {}
    for line in subprocess.run(["nm", shell], capture_output=True, text=True).stdout.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in "tTiW":
            symbols.setdefault(int(fields[0], 16), fields[2])
    chosen = set()
    with menu_bench.menu_folder("qm-order-") as workdir:
        s = menu_bench.Session([shell], workdir, env)
        try:
            s.read_until(menu_bench.painted, seconds=10)
            base = None
            with open(f"/proc/{s.pid}/maps") as maps:
                for line in maps:
                    fields = line.split()
                    if len(fields) > 5 and fields[2] == "00000000" and \
                            os.path.realpath(fields[5]) == os.path.realpath(shell):
                        base = int(fields[0].split("-")[0], 16)
                        break
            if base is not None:
                with open(f"/proc/{s.pid}/mem", "rb") as mem:
                    for slot in slots:
                        mem.seek(base + slot)
                        name = symbols.get(struct.unpack("<Q", mem.read(8))[0] - base)
                        if name:
                            chosen.add(name)
        except OSError:
            pass
        s.send(menu_bench.ENTER)
        s.finish()
    return chosen


if __name__ == "__main__":
    main()
