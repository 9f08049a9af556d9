#include "platform/terminal/input/escape_delay.h"

namespace qm {

int64_t escape_delay(const char* value) {
  if (value == nullptr || *value == '\0') return kEscapeDelay;
  int64_t milliseconds = 0;
  for (const char* p = value; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return kEscapeDelay;
    // Past the bound the digits no longer matter, and the sum never overflows.
    if (milliseconds <= kMaxEscapeDelay) milliseconds = milliseconds * 10 + (*p - '0');
  }
  return milliseconds > kMaxEscapeDelay ? kMaxEscapeDelay : milliseconds;
}

}  // namespace qm
