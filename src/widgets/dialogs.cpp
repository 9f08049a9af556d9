// The framed message that waits for a key and the framed notice that stays.
#include "widgets/dialogs.h"

#include <algorithm>

#include "console/console.h"

namespace qm {

namespace {

const std::string kPressAnyKey = "Press Any Key To Continue";
constexpr int kAlarmCycles = 1000;

// Rings cycles of three tones until a key is waiting, then drops that key.
// Gives up after kAlarmCycles cycles, about five minutes.
void sound_alarm(Console& console) {
  for (int cycle = 0; cycle < kAlarmCycles; ++cycle) {
    if (console.peek_key() != 0) break;
    console.tone(1550, 9);
    console.tone(1950, 13);
    console.tone(2350, 9);
  }
  if (console.peek_key() != 0) console.poll_key();
}

}  // namespace

void messagebox(Console& console, const std::string& text, const MessageOptions& options) {
  Screen& screen = console.screen;
  const bool cursor_was_on = screen.cursor_visible;
  const int cursor_row = screen.cursor_row, cursor_column = screen.cursor_column;
  console.cursor_off();
  const uint8_t shown = console.colour_display() ? options.attribute : uint8_t{0x70};
  const uint8_t standard = screen.standard, enhanced = screen.enhanced;

  const int width = std::max(static_cast<int>(text.size()), static_cast<int>(kPressAnyKey.size()));
  const int x = width / 2;
  const Rectangle area{8, x, 14, x + width + 6};
  const int handle = screen.save_region(area);
  screen.box(area, kDoubleFrame, " ", shown, shown, kShadowRight | kShadowBottom);
  screen.standard = shown;
  screen.write_at(10, x + 2, text);
  screen.write_at(11, x + 2, kPressAnyKey);
  screen.position(10, x + 2);  // the cursor on the message while it is shown

  switch (options.wait) {
    case MessageWait::Alarm: sound_alarm(console); break;
    case MessageWait::Timed: console.wait_key_for(options.seconds); break;
    case MessageWait::Key: console.wait_key(); break;
  }

  screen.restore_region(handle);
  screen.standard = standard;
  screen.enhanced = enhanced;
  screen.position(cursor_row, cursor_column);
  if (cursor_was_on) console.cursor_on();
}

void noticebox(Console& console, const std::string& text, uint8_t attribute) {
  Screen& screen = console.screen;
  const uint8_t shown = console.colour_display() ? attribute : uint8_t{0x70};
  const uint8_t standard = screen.standard, enhanced = screen.enhanced;

  const int length = static_cast<int>(text.size());
  const int x = length / 2;
  screen.box(Rectangle{9, x, 14, x + length + 6}, kDoubleFrame, " ", shown, shown,
             kShadowRight | kShadowBottom);
  screen.standard = shown;
  screen.write_at(11, x + 2, text);
  screen.position(11, x + 2);  // the cursor on the notice while it is shown

  screen.standard = standard;
  screen.enhanced = enhanced;
}

}  // namespace qm
