// The terminfo library's own set-up of an entry, for the tests that compare
// with it. Each set-up frees the one before; the last is freed with the
// holder, so that a sanitized run finds nothing left.
#pragma once

#include <term.h>

#include <string>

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
