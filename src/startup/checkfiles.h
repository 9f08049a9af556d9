// --check: the configuration file and the menu file read as a start reads
// them (the same readers, limits and messages, in the same order), with no
// screen shown, and each file's first refusal given back as one line.
#pragma once

#include <string>
#include <vector>

namespace qm {

class Console;

// The names are used as written (empty gives the default name). Each
// refusal is "FILE:LINE: message", or "FILE: message" where no line
// applies; none when both files load.
std::vector<std::string> checkfiles(Console& console, const std::string& configname,
                                    const std::string& menuname);

}  // namespace qm
