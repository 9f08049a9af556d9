// The mouse driver model: the pointer in driver units (8 to a text cell),
// its limits, visibility, buttons, the vertical motion count, the wheel
// and the double-speed threshold. The platform's pointer events move it.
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
  int wheel = 0;   // wheel notches since they were last read (positive: down)
  int threshold = 64;
  // The cell of the last pointer event, to measure movement.
  int last_row = -1, last_column = -1;
  // Presses and releases of each button since they were last read, and the
  // cell the terminal reported the last of each at (not kept within the
  // limits). Only a button held counts a release.
  int presses[kButtons] = {}, press_row[kButtons] = {-1, -1, -1},
      press_column[kButtons] = {-1, -1, -1};
  int releases[kButtons] = {}, release_row[kButtons] = {-1, -1, -1},
      release_column[kButtons] = {-1, -1, -1};

  void reset();
  void clamp();
  // The terminal stops reporting: a button released from now on is never
  // reported, so none counts as held, and presses, releases and wheel
  // notches not yet read are gone.
  void reports_off();
  // A pointer event from the platform: the cell under the pointer, the
  // buttons it says are down, those it says went down, and wheel notches.
  void pointer_at(int row, int col, unsigned buttons_down, unsigned pressed, int notches = 0);
};

}  // namespace qm
