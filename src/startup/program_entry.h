// The program entry: runs run cycles until one ends the program, and gives
// back the exit code where the platform does not end the process itself.
// On the headless platform `quit` and `fatalerror` unwind to it, so a test
// can run many program lifetimes in one process.
#pragma once

#include <string>

namespace qm {

class Console;
struct StartOptions;

// `tail` is the command tail: everything after the program name.
int program_entry(Console& console, const std::string& tail);
// The start on options read the POSIX way (an action of Run).
int program_entry(Console& console, const StartOptions& options);

}  // namespace qm
