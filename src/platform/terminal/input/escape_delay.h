// How long a lone ESC waits for the rest of a sequence before it is the Esc
// key: 25 milliseconds, or the ESCDELAY environment variable in
// milliseconds, as curses programs read it, for slow links.
#pragma once

#include <cstdint>

namespace qm {

inline constexpr int64_t kEscapeDelay = 25;
inline constexpr int64_t kMaxEscapeDelay = 2000;
// A control string a terminal sends (a reply) ends after this quiet spell
// without its terminator, so that keys typed afterwards are keys again.
inline constexpr int64_t kStringQuiet = 1000;

// The delay a value of ESCDELAY asks for (null: unset): a whole number of
// milliseconds, at most kMaxEscapeDelay (larger ones are taken as that);
// anything else, an empty value or one with other characters than digits,
// keeps kEscapeDelay.
int64_t escape_delay(const char* value);

}  // namespace qm
