// The POSIX options of a command line scanned with the C library's
// getopt_long: short options that may be bundled (-em FILE, -mFILE), long
// options that may be shortened while they stay unambiguous (--conf=FILE),
// "--" ending them. The scan stops at the first argument that is no option:
// nothing after it is moved in front. Long names that do not shorten are
// taken only in full, and do not make a shortened name ambiguous. The scan
// finds; the reader of the options applies what was found and words the
// faults.
#pragma once

#include <cstddef>
#include <span>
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

// The arguments after the program name, against the table of names. Not
// reentrant across threads: getopt_long keeps its place in globals, which
// each scan resets.
OptionScan scan_options(const std::vector<std::string>& args, std::span<const OptionName> names);

}  // namespace qm
