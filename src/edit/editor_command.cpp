#include "edit/editor_command.h"

namespace qm {

std::string shell_quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

namespace {

// A relative name gets ./ before it: the editor's own name is then looked
// for here, and a file name starting with "-" is not taken for an option.
std::string here(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0)
    return path;
  return "./" + path;
}

}  // namespace

std::string editor_command_line(const std::string& editor, bool found_as_file,
                                const std::string& posix_file) {
  const std::string program = found_as_file ? shell_quote(here(editor)) : editor;
  return program + " " + shell_quote(here(posix_file));
}

}  // namespace qm
