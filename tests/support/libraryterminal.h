// The terminfo library's own set-up of an entry, for the tests that compare
// with it. Each set-up frees the one before; the last is freed with the
// holder, so that a sanitized run finds nothing left.
#pragma once

#include <term.h>

namespace qmtest {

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
