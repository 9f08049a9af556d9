// The switches of the closing launcher line, for file names given as
// options: the options again, in a form that survives both a plain split of
// the line on blanks (what the launcher does) and the shell's own reading,
// so the next start reads the same files and the line runs nothing else.
#pragma once

#include <string>

namespace qm {

// " -m NAME -c NAME", with " -e" after them for edit mode. A name of only
// letters, digits and . _ / + , : @ = - is written as it is; any other as
// --menu-encoded=TEXT or --config-encoded=TEXT, with %XX for every byte
// outside that set.
std::string launcher_options(const std::string& menu, const std::string& config, bool edit);

// The name with %XX (capital hex) for each byte outside the plain set.
std::string encode_name(const std::string& name);
// The name can stand as one word as it is.
bool plain_name(const std::string& name);

}  // namespace qm
