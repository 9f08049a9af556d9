// The POSIX options of a command line scanned with getopt_long: short
// options that may be bundled (-em FILE, -mFILE), long options that may be
// shortened while they stay unambiguous (--conf=FILE), "--" ending them.
// The scan stops at the first argument that is no option: nothing after it
// is moved in front. Long names that do not shorten are taken only in full,
// and do not make a shortened name ambiguous.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/option_scan.h"

namespace qm {

// The arguments after the program name, against the table of names. Not
// reentrant across threads: getopt_long keeps its place in globals, which
// each scan resets.
OptionScan scan_options(const std::vector<std::string>& args, std::span<const OptionName> names);

}  // namespace qm
