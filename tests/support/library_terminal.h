// The terminfo library's own set-up of an entry, for the tests that compare
// with it. Each set-up frees the one before; the last is freed with the
// holder, so that a sanitized run finds nothing left.
#pragma once

#include <term.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

// The library's reset of its static variables (%PA ... %PZ).
extern "C" void _nc_reset_tparm(TERMINAL* term);

namespace qmtest {

// The library's filling in of `format` with numbers, its static variables
// reset first; "(null)" where it gives none.
inline std::string library_filled(const char* format, const int (&p)[9]) {
  _nc_reset_tparm(cur_term);
  const char* s = tiparm(format, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
  return s != nullptr ? s : "(null)";
}

// A string the library gives that is there (not absent, not cancelled).
inline bool valid(const char* s) { return s != nullptr && s != reinterpret_cast<char*>(-1); }

// Bytes written out with the control characters as numbers.
inline std::string shown(const std::string& s) {
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c > 126) out += "\\" + std::to_string(c);
    else out.push_back(ch);
  }
  return out;
}

inline std::string shown(const char* s) {
  if (!valid(s)) return s == nullptr ? "(absent)" : "(cancelled)";
  return shown(std::string(s));
}

// The names of the entries installed in the system's directories.
inline std::vector<std::string> installed_entries() {
  std::set<std::string> names;
  for (const char* top : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    std::error_code error;
    for (const auto& sub : std::filesystem::directory_iterator(top, error))
      for (const auto& e : std::filesystem::directory_iterator(sub.path(), error))
        names.insert(e.path().filename().string());
  }
  return {names.begin(), names.end()};
}

class LibraryTerminal {
 public:
  LibraryTerminal() = default;
  LibraryTerminal(const LibraryTerminal&) = delete;
  LibraryTerminal& operator=(const LibraryTerminal&) = delete;
  ~LibraryTerminal() {
    if (cur_term != nullptr) del_curterm(cur_term);
  }

  bool setup(const char* name, int fd) {
    TERMINAL* before = cur_term;
    int err = 0;
    const bool ok = setupterm(name, fd, &err) == 0;
    if (before != nullptr && before != cur_term) del_curterm(before);
    return ok;
  }
};

}  // namespace qmtest
