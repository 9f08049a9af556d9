// The mouse driver model: the pointer in driver units (8 to a text cell),
// its limits, visibility, buttons, the vertical motion count and the
// double-speed threshold. The platform's pointer events move it.
#pragma once

namespace qm {

struct MouseDriver {
  int x = 320, y = 96;  // driver units
  int minx = 0, maxx = 639, miny = 0, maxy = 199;
  bool visible = false;
  unsigned buttons = 0;  // as last reported; a reset keeps them
  int motion = 0;        // vertical movement in units since it was last read
  int threshold = 64;
  // The cell of the last pointer event, to measure movement.
  int lastrow = -1, lastcol = -1;
  // Presses of the left button since they were last read, and the cell the
  // terminal reported the last of them at (not kept within the limits).
  int presses = 0, pressrow = -1, presscol = -1;

  void reset();
  void clamp();
  // A pointer event from the platform: the cell under the pointer.
  void pointerat(int row, int col, unsigned buttonsdown);
};

}  // namespace qm
