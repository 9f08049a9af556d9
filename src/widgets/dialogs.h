// Small screen operations several commands share: a framed message that
// waits for a key and a framed notice that stays while a long action runs.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class Console;

// A framed message over rows 8 to 14 with "Press Any Key To Continue" under
// it. With `alarm` it rings cycles of three tones until a key; otherwise,
// with `timed`, it waits at most `seconds`; otherwise for one key. The key
// is dropped; the screen, both colours and the cursor are put back.
void messagebox(Console& console, const std::string& text, bool alarm, bool timed, int seconds,
                uint8_t attr);
// A framed one-line notice over rows 9 to 14 that stays on the screen.
void noticebox(Console& console, const std::string& text, uint8_t attr);

}  // namespace qm
