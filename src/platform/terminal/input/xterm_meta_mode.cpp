/*
 * Accepts a term beginning with "xterm" only alongside a non-empty version; null in either fails.
 */
#include "platform/terminal/input/xterm_meta_mode.h"

#include <cstring>

namespace qm {

bool xterm_itself(const char* term, const char* xterm_version) {
  return term != nullptr && std::strncmp(term, "xterm", 5) == 0 && xterm_version != nullptr &&
         *xterm_version != '\0';
}

}  // namespace qm
