#include "console/mouse_driver.h"

#include <algorithm>
#include <iterator>

namespace qm {

void MouseDriver::reset() {
  x = 320;
  y = 96;
  minx = 0;
  maxx = 639;
  miny = 0;
  maxy = 199;
  visible = false;
  motion = 0;
  threshold = 64;
  reportsoff();
}

void MouseDriver::reportsoff() {
  buttons = 0;
  std::fill(std::begin(presses), std::end(presses), 0);
}

void MouseDriver::clamp() {
  x = std::clamp(x, minx, std::max(minx, maxx));
  y = std::clamp(y, miny, std::max(miny, maxy));
}

void MouseDriver::pointerat(int row, int col, unsigned buttonsdown, unsigned pressed) {
  // The terminal reports where the pointer is; the driver counts how far
  // it moved, even past its limits, and keeps its own position inside them.
  if (lastrow >= 0) {
    motion += (row - lastrow) * 8;
    y += (row - lastrow) * 8;
    x += (col - lastcol) * 8;
  } else {
    x = col * 8;
    y = row * 8;
  }
  lastrow = row;
  lastcol = col;
  // Bit 0 the left button, bit 1 the right, bit 2 the middle.
  for (int b = 0; b < kButtons; ++b) {
    if ((pressed & (1U << b)) == 0) continue;
    ++presses[b];
    pressrow[b] = row;
    presscol[b] = col;
  }
  // A button reported down by a motion report, its press not seen since
  // reports came on (it went down while they were off), is not held: its
  // release may have gone unreported too.
  buttons = buttonsdown & (buttons | pressed);
  clamp();
}

}  // namespace qm
