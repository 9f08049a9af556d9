#include "console/mouse_driver.h"

#include <algorithm>
#include <iterator>

namespace qm {

void MouseDriver::reset() {
  x = 320;
  y = 96;
  minimum_x = 0;
  maximum_x = 639;
  minimum_y = 0;
  maximum_y = 199;
  visible = false;
  motion = 0;
  threshold = 64;
  reports_off();
}

void MouseDriver::reports_off() {
  buttons = 0;
  wheel = 0;
  std::fill(std::begin(presses), std::end(presses), 0);
  std::fill(std::begin(releases), std::end(releases), 0);
}

void MouseDriver::clamp() {
  x = std::clamp(x, minimum_x, std::max(minimum_x, maximum_x));
  y = std::clamp(y, minimum_y, std::max(minimum_y, maximum_y));
}

void MouseDriver::pointer_at(int row, int col, unsigned buttons_down, unsigned pressed,
                             int notches) {
  // The terminal draws its own pointer and reports where it is: the
  // driver's position is that cell (within its limits), and it counts how
  // far the pointer moved.
  if (last_row >= 0) motion += (row - last_row) * 8;
  x = col * 8;
  y = row * 8;
  last_row = row;
  last_column = col;
  wheel += notches;
  // Bit 0 the left button, bit 1 the right, bit 2 the middle.
  for (int b = 0; b < kButtons; ++b) {
    const unsigned bit = 1U << b;
    if ((buttons & bit) != 0 && (buttons_down & bit) == 0) {
      ++releases[b];
      release_row[b] = row;
      release_column[b] = col;
    }
    if ((pressed & bit) == 0) continue;
    ++presses[b];
    press_row[b] = row;
    press_column[b] = col;
  }
  // A button reported down by a motion report, its press not seen since
  // reports came on (it went down while they were off), is not held: its
  // release may have gone unreported too.
  buttons = buttons_down & (buttons | pressed);
  clamp();
}

}  // namespace qm
