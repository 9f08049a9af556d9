// The command line read as POSIX options: the names a program takes, and
// what a scan of its arguments found. The platform scans (bundles, -mFILE,
// --name=VALUE, shortened long names, "--"); the program applies what was
// found and words the faults.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

struct OptionName {
  const char* name;  // the long name, given as --name
  char letter;       // the short name, given as -letter; 0 for none
  bool takes_value;  // -mVALUE, -m VALUE, --name=VALUE, --name VALUE
  bool shortens;     // the long name may be given by a start of it that
                     // no other shortening name shares
};

struct FoundOption {
  std::size_t index = 0;  // into the table of names
  std::string spelled;    // "-m", or the long name in full: "--menu"
  std::string value;
};

struct OptionScan {
  enum class Fault { None, Unknown, Ambiguous, NeedsValue, TakesNoValue, Unexpected };
  std::vector<FoundOption> found;  // in order, up to the fault
  Fault fault = Fault::None;
  // The option at fault as written ("-x", "--bog"; the long name in full for
  // NeedsValue and TakesNoValue), or the unexpected argument.
  std::string spelled;
};

}  // namespace qm
