// The command line: the command tail made lower case and without blanks, and the
// values of its "/c" and "/m" switches.
#pragma once

#include <string>

namespace qm {

// Every character but blanks and tabs, "A" to "Z" made lower case.
std::string build_command_line(const std::string& tail);

// The text after the first occurrence of `option` up to the next "/"; empty when
// there is none or the text is shorter than 3 characters. Cuts `text`, as
// the working copy of the command line is cut.
std::string optionvalue(std::string& text, const std::string& option);

}  // namespace qm
