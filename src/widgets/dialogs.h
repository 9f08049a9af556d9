// Small screen operations several commands share: a framed message that
// waits for a key and a framed notice that stays while a long action runs.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class Console;

// Bright white on red, the colour of every warning box.
inline constexpr uint8_t kWarningAttribute = 0x4F;

// How a message box waits: for one key; ringing cycles of three tones until
// a key; or for a key at most `seconds`.
enum class MessageWait { Key, Alarm, Timed };

struct MessageOptions {
  MessageWait wait = MessageWait::Key;
  int seconds = 0;  // with Timed
  uint8_t attribute = kWarningAttribute;
};

inline constexpr MessageOptions kWarnAndWait{MessageWait::Key, 0, kWarningAttribute};
inline constexpr MessageOptions kWarnWithAlarm{MessageWait::Alarm, 0, kWarningAttribute};

// A framed message over rows 8 to 14 with "Press Any Key To Continue" under
// it, closed as `options` say. The key is dropped; the screen, both colours
// and the cursor are put back.
void messagebox(Console& console, const std::string& text, const MessageOptions& options);
// A framed one-line notice over rows 9 to 14 that stays on the screen.
void noticebox(Console& console, const std::string& text, uint8_t attribute);

}  // namespace qm
