/*
 * Goes by prefix, so xterm-256color counts too; null does not.
 */
#include "platform/terminal/xtermmeta.h"

#include <cstring>

namespace qm {

bool xtermmeta(const char* term) { return term != nullptr && std::strncmp(term, "xterm", 5) == 0; }

}  // namespace qm
