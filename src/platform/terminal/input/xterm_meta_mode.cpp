#include "platform/terminal/input/xterm_meta_mode.h"

#include <cstring>

namespace qm {

bool xterm_meta(const char* term) { return term != nullptr && std::strncmp(term, "xterm", 5) == 0; }

}  // namespace qm
