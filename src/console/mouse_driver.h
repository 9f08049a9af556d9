// The mouse driver model: the pointer in driver units (8 to a text cell),
// its limits, visibility, buttons, the vertical motion count and the
// double-speed threshold. The platform's pointer events move it.
#pragma once

namespace qm {

struct MouseDriver {
  static constexpr int kButtons = 3;  // left, right, middle

  int x = 320, y = 96;  // driver units
  int minimum_x = 0, maximum_x = 639, minimum_y = 0, maximum_y = 199;
  bool visible = false;
  // The buttons held: each pressed since reports were last switched on,
  // and not reported up since.
  unsigned buttons = 0;
  int motion = 0;  // vertical movement in units since it was last read
  int threshold = 64;
  // The cell of the last pointer event, to measure movement.
  int last_row = -1, last_column = -1;
  // Presses of each button since they were last read, and the cell the
  // terminal reported the last of them at (not kept within the limits).
  int presses[kButtons] = {}, press_row[kButtons] = {-1, -1, -1},
      press_column[kButtons] = {-1, -1, -1};

  void reset();
  void clamp();
  // The terminal stops reporting: a button released from now on is never
  // reported, so none counts as held, and presses not yet read are gone.
  void reports_off();
  // A pointer event from the platform: the cell under the pointer, the
  // buttons it says are down and those it says went down.
  void pointer_at(int row, int col, unsigned buttons_down, unsigned pressed);
};

}  // namespace qm
