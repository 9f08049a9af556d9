// --check: the configuration file and the menu file read as a start reads
// them (the same readers, limits and messages, in the same order), and the
// main menu gathered as the first screen gathers it, with no screen shown.
// Each file's first refusal is given back as one line, and so is each line
// that a reader takes but that does not do what it says.
#pragma once

#include <string>
#include <vector>

namespace qm {

class Console;

struct CheckReport {
  // "FILE:LINE: message", or "FILE: message" where no line applies, for a
  // refusal; "FILE:LINE: warning: message" for a warning. In file order:
  // the configuration file first, each file's warnings before its refusal.
  std::vector<std::string> lines;
  bool passed = true;  // no refusal: a start shows the menus
};

// The names are used as written (empty gives the default name). The
// console's platform must end a program by unwinding (ProgramExit), as the
// off-screen and the headless platforms do.
CheckReport check_files(Console& console, const std::string& config_name,
                        const std::string& menu_name);

}  // namespace qm
