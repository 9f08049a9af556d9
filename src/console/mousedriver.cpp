#include "console/mousedriver.h"

#include <algorithm>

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
  // The buttons stay as the terminal last reported them, so a button still
  // held when the next menu starts is waited out. One released while
  // reports were off is cleared by the next report, which carries the
  // buttons held then.
  presses = 0;
}

void MouseDriver::clamp() {
  x = std::clamp(x, minx, std::max(minx, maxx));
  y = std::clamp(y, miny, std::max(miny, maxy));
}

void MouseDriver::pointerat(int row, int col, unsigned buttonsdown) {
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
  if ((buttonsdown & 1) && !(buttons & 1)) {
    ++presses;
    pressrow = row;
    presscol = col;
  }
  buttons = buttonsdown;
  clamp();
}

}  // namespace qm
