// The command line read the POSIX way, when its first argument begins with
// "-": short options that may be bundled (-em FILE, -mFILE), long options
// that may be shortened while they stay unambiguous (--conf=FILE, --menu
// FILE), "--" ending the options. File names are taken as written.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct StartOptions {
  enum class Action { Run, Help, Version, Check, Usage };
  Action action = Action::Run;
  std::string menu, config;  // as given; empty for the default names
  bool edit = false;
  std::string error;  // for Usage: the one-line complaint
};

// The arguments after the program name. --help and --version end the
// reading where they stand; the first fault makes it a Usage error.
StartOptions read_options(const std::vector<std::string>& args);

// The text of --help, of --version, and the line a usage error prints.
std::string help_text();
std::string version_text();
std::string usage_line(const std::string& error);

// %XX (hex, either case) back to its byte: the form the launcher line uses
// for a name that plain word splitting or a shell would change. False when
// an escape is malformed or gives a NUL.
bool decode_name(const std::string& text, std::string& name);

}  // namespace qm
