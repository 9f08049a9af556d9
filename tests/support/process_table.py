"""The machine's processes as /proc shows them, for the end-to-end tests
that look for the shell a launcher runs."""
import os


def process_table():
    """{pid: (parent pid, command name)} of every process now running."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:  # the process has just ended
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        table[int(entry)] = (int(stat[stat.rindex(")") + 2:].split()[1]), name)
    return table
