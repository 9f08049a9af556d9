#include "edit/editor_command.h"

namespace qm {

std::string shellquote(const std::string& text) {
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

std::string editorcommandline(const std::string& editor, bool foundasfile,
                              const std::string& posixfile) {
  const std::string program = foundasfile ? shellquote(here(editor)) : editor;
  return program + " " + shellquote(here(posixfile));
}

}  // namespace qm
