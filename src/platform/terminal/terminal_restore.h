// Giving the terminal back on every way out. The signal handlers here are
// async-signal-safe: on every signal whose default action ends the process
// they write the saved reset sequence, put the saved terminal modes back,
// print one line for a crash, and let the signal end the process. Their
// writes are bounded, giving up after a short time against a terminal that
// does not read, so that a crash ends as promptly as SIGTERM. SIGTSTP does
// the same before stopping. SIGWINCH and SIGCONT only leave word for the
// main loop through a pipe. SIGPIPE and SIGXFSZ are ignored, so that a
// write fails with an error in place of ending the program.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>

namespace qm::terminal_restore {

// Keeps the modes of the terminal on `fd` as they are now, before raw mode,
// and opens the terminal a second time for the handlers' writes. The modes
// also go to `modes`; false when the terminal gave none.
bool save_modes(int fd, struct termios& modes);

// The bytes that reset the display (modes, attributes, cursor), written to
// the terminal when a signal ends or stops the program in full-screen mode
// or while a program run from the menus runs.
void set_sequence(const char* bytes, std::size_t n);

// Installs the handlers, leaving alone the signals ignored at start.
// Returns the read end of the pipe that gets a byte when the terminal was
// resized or the program continued after a stop.
int install();

// Whether the terminal is in full-screen mode (the handlers restore only
// then, or while a child runs).
void set_active(bool on);

// A program run from the menus is running (0: none). A signal that ends
// the shell ends it too, and the terminal is given back after it.
void set_child(pid_t process_id);

// In a new child before exec: the signal dispositions and mask the program
// started with.
void reset_for_child();

// Sets the terminal's modes, at once or (`drain`) after the output waiting.
// On Linux the kernel's request straight: the C library's tcsetattr asks for
// the modes before and after each change. Safe in a signal handler.
void set_terminal_modes(int fd, const struct termios& modes, bool drain);

// Writes the sequence (bounded) and puts the saved modes back, now.
void restore_now();
// Puts the saved modes back only.
void restore_modes();

// Waits, stopped or asleep, until the program is the terminal's foreground
// job; returns at once when it is or the terminal has none.
void wait_foreground(int fd);

// Each true once after the event; drains the pipe.
bool take_resized();
bool take_resumed();
void drain();

}  // namespace qm::terminal_restore
