// The wandering text of the screen blanker.
#include <string>

#include "console/console.h"
#include "menuscreen/blanker.h"

namespace qm {

namespace {

// Waits until the clock's count of seconds moves on or a key is waiting;
// true for a key.
bool waitsecond(Console& console) {
  const long start = console.secondsofday();
  for (;;) {
    if (console.waitinput(console.millistonextsecond())) return true;
    if (console.secondsofday() != start) return false;
  }
}

}  // namespace

uint16_t blankwait(Console& console, const std::string& text) {
  if (console.peekkey() != 0) return console.pollkey();

  Screen& screen = console.screen;
  const int handle = screen.saveregion(kWholeScreen);
  const int cursorrow = screen.cursorrow, cursorcol = screen.cursorcol;
  screen.scroll(kWholeScreen, 0, screen.standard);

  const int length = static_cast<int>(text.size());
  const std::string blanks(text.size(), ' ');
  int row = 0, col = 0;
  bool keyed = false;
  while (!keyed) {
    screen.writeat(row, col, text);
    keyed = waitsecond(console);
    screen.writeat(row, col, blanks);
    row = row == kRows - 1 ? 0 : row + 1;
    col = col + length > kCols - 1 ? 0 : col + 1;
  }
  const uint16_t code = console.pollkey();

  screen.restoreregion(handle);
  screen.position(cursorrow, cursorcol);
  return code;
}

}  // namespace qm
