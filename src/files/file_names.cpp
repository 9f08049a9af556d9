#include "files/file_names.h"

#include <cctype>
#include <vector>

namespace qm {

namespace {

bool same_ignoring_case(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == '\0') return false;
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return b[i] == '\0';
}

// The first entry of `dir` whose name equals `name` without regard to case.
bool find_ignoring_case(FileSystem& fs, const std::string& dir, const std::string& name,
                        std::string& found) {
  const std::optional<std::vector<std::string>> names = fs.list(dir);
  if (!names) return false;
  for (const std::string& entry : *names) {
    if (same_ignoring_case(name, entry.c_str())) {
      found = entry;
      return true;
    }
  }
  return false;
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace

std::vector<std::string> path_parts(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string map_file_name(FileSystem& fs, const std::string& dos_name, bool* missing) {
  if (missing) *missing = false;
  std::string path = dos_name;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    path.erase(0, 2);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty() || fs.exists(path)) return path;

  // Walk the parts, matching each missing one against its directory.
  const std::vector<std::string> parts = path_parts(path);
  std::string out = path[0] == '/' ? "/" : "";
  bool found = true;  // every part so far exists
  for (const std::string& part : parts) {
    std::string name = part;
    // The whole path, as written, is known to be missing already.
    const std::string joined = join(out, part);
    if (found && part != "." && part != ".." && (joined == path || !fs.exists(joined))) {
      std::string match;
      if (find_ignoring_case(fs, out, part, match)) name = match;
      else found = false;  // the rest is kept as written
    }
    out = join(out, name);
  }
  if (path.back() == '/' && out.back() != '/') out += '/';
  if (missing) *missing = !found;
  return out;
}

}  // namespace qm
