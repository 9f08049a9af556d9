// The search of a directory list for a file.
#pragma once

#include <string>

#include "files/file_system.h"

namespace qm {

// The first directory of `directories` (separated by ":") that holds an
// ordinary file `file_name`, ending in "/"; empty when none does.
std::string findonpath(FileSystem& fs, const std::string& directories,
                       const std::string& file_name);

}  // namespace qm
