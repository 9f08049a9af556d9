// The search of a directory list for a file.
#include "widgets/find_on_path.h"

#include "files/text_file.h"

namespace qm {

std::string findonpath(FileSystem& fs, const std::string& directories,
                       const std::string& file_name) {
  std::string rest = directories;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    std::string directory = rest.substr(0, colon);
    rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
    // A backslash ends a directory too: file names map it to "/".
    if (directory.empty() || (directory.back() != '/' && directory.back() != '\\'))
      directory += '/';
    if (file_exists(fs, directory + file_name)) return directory;
  }
  return {};
}

}  // namespace qm
