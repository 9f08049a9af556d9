// Giving the terminal back on every way out. The signal handlers here are
// async-signal-safe: on SIGTERM, SIGHUP, SIGINT, SIGQUIT and the crash
// signals they write the saved reset sequence, put the saved terminal modes
// back and let the signal end the process; SIGTSTP does the same before
// stopping. SIGWINCH and SIGCONT only leave word for the main loop through
// a pipe.
#pragma once

#include <cstddef>

namespace qm::terminalrestore {

// Keeps the modes of the terminal on `fd` as they are now, before raw mode.
void savemodes(int fd);

// The bytes that reset the display (attributes, cursor, mouse reporting);
// written to `fd` when a signal ends or stops the program in full-screen mode.
void setsequence(int fd, const char* bytes, std::size_t n);

// Installs the handlers. Returns the read end of the pipe that gets a byte
// when the terminal was resized or the program continued after a stop.
int install();

// Whether the terminal is in full-screen mode (the handlers restore only then).
void setactive(bool active);

// Writes the sequence and puts the saved modes back, now.
void restorenow();
// Puts the saved modes back only.
void restoremodes();

// Each true once after the event; drains the pipe.
bool takeresized();
bool takeresumed();
void drain();

}  // namespace qm::terminalrestore
