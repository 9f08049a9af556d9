// Gathers what ncurses writes to the terminal during one screen update and
// sends it in a single write: ncurses flushes after every line, which costs
// a system call and a wake-up of the terminal per row.
#pragma once

namespace qm::outputgather {

// From here on, writes to `fd` are kept in memory.
void begin(int fd);
// Sends what was kept, in one write as far as the terminal takes it.
void end();
// Stops gathering at once, dropping what was kept; safe in a signal handler.
void abandon();

}  // namespace qm::outputgather
