// The command line read the POSIX way, when its first argument begins with
// "-": short options that may be bundled (-em FILE, -mFILE), long options
// that may be shortened while they stay unambiguous (--conf=FILE, --menu
// FILE), "--" ending the options. File names are taken as written. The
// platform scans the arguments; this reads what the scan found.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/option_scan.h"

namespace qm {

struct StartOptions {
  enum class Action { Run, Help, Version, Check, Usage };
  Action action = Action::Run;
  std::string menu, config;  // as given; empty for the default names
  bool edit = false;
  std::string error;  // for Usage: the one-line complaint
};

// What scans the arguments against a table of option names: the
// platform's getopt_long (scan_options of the terminal platform).
using OptionScanner = OptionScan (*)(const std::vector<std::string>& args,
                                     std::span<const OptionName> names);

// The arguments after the program name, scanned by `scan`. --help and
// --version end the reading where they stand; the first fault makes it a
// Usage error.
StartOptions read_options(const std::vector<std::string>& args, OptionScanner scan);

// The text of --help, of --version, and the line a usage error prints.
std::string help_text();
std::string version_text();
std::string usage_line(const std::string& error);

// %XX (hex, either case) back to its byte: the form the launcher line uses
// for a name that plain word splitting or a shell would change. False when
// an escape is malformed or gives a NUL.
bool decode_name(const std::string& text, std::string& name);

}  // namespace qm
