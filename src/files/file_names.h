// DOS-style file names on a POSIX file system: a backslash is a directory
// separator, a drive prefix such as c: is ignored, and a name that does not
// exist as written is matched part by part without regard to case.
#pragma once

#include <string>
#include <vector>

#include "files/file_system.h"

namespace qm {

// The POSIX path for a DOS-style name. When no file matches, the name is
// given back with its separators mapped (so it can be created); `missing`,
// where given, says then that the search found a part of it missing, so that
// opening it to read would fail.
std::string map_file_name(FileSystem& fs, const std::string& dos_name, bool* missing = nullptr);

// The parts of a POSIX path between its slashes, empty ones left out.
std::vector<std::string> path_parts(const std::string& path);

}  // namespace qm
