// The wandering text of the screen blanker.
#include <string>

#include "console/console.h"
#include "menuscreen/blanker.h"
#include "mouse/mouse.h"

namespace qm {

namespace {

// Whether a button went down since the last look; the presses are read,
// so the click that wakes the screen does nothing else.
bool pressed(Console& console) {
  bool any = false;
  for (int button = 0; button < 3; ++button) {
    int row = 0, col = 0;
    if (mouse_presses(console, button, row, col) > 0) any = true;
  }
  return any;
}

// Waits until the clock's count of seconds moves on, a key is waiting or
// (with `mouse`) a button went down; true for a key or a press.
bool wait_second(Console& console, bool mouse) {
  const long start = console.seconds_of_day();
  for (;;) {
    if (console.wait_input(console.milliseconds_to_next_second())) return true;
    if (mouse && pressed(console)) return true;
    if (console.seconds_of_day() != start) return false;
  }
}

}  // namespace

uint16_t blankwait(Console& console, const std::string& text, bool mouse) {
  if (mouse) pressed(console);  // a click from before does not end it
  if (console.peek_key() != 0) return console.poll_key();

  Screen& screen = console.screen;
  const int handle = screen.save_region(kWholeScreen);
  const int cursor_row = screen.cursor_row, cursor_column = screen.cursor_column;
  screen.scroll(kWholeScreen, 0, screen.standard);

  const int length = static_cast<int>(text.size());
  const std::string blanks(text.size(), ' ');
  int row = 0, col = 0;
  bool keyed = false;
  while (!keyed) {
    screen.write_at(row, col, text);
    screen.position(row, col);  // on the text, for a screen reader
    keyed = wait_second(console, mouse);
    screen.write_at(row, col, blanks);
    row = row == kRows - 1 ? 0 : row + 1;
    col = col + length > kCols - 1 ? 0 : col + 1;
  }
  const uint16_t code = console.poll_key();

  screen.restore_region(handle);
  screen.position(cursor_row, cursor_column);
  return code;
}

}  // namespace qm
