// The two ways the program ends: `quit` with an exit code, and `fatalerror`,
// which shows a message in the error box first. Both close every file and
// leave the end to the platform, which ends the process or unwinds to the
// program entry.
#pragma once

#include <string>

namespace qm {

struct Shell;

[[noreturn]] void quit(Shell& shell, int code);
// `note`, when there is one, follows the message on the error output only.
[[noreturn]] void fatalerror(Shell& shell, const std::string& message,
                             const std::string& note = {});

}  // namespace qm
