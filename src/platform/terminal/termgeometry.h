// Where the 80 x 25 screen stands on a terminal of any size: centred in a
// larger one (the rest in the border colour), on 24 rows without its last
// body row (row 23, above the bottom bar), not at all on a smaller one.
#pragma once

namespace qm {

struct Placement {
  bool fits = true;       // false: the terminal shows the size notice instead
  int top = 0, left = 0;  // terminal cell of the screen's top-left corner
  int hidden = -1;        // the screen row not shown, -1: none
};

// The terminal needs at least this much.
constexpr int kLeastLines = 24;

Placement placescreen(int lines, int cols);

// Terminal rows the screen takes (25, or 24 with a row hidden).
int shownrows(const Placement& place);

// The terminal row of a screen row; -1 when that row is not shown.
int terminalrow(const Placement& place, int row);

// The screen cell under a terminal cell (a mouse report), clamped onto the
// screen; the hidden row is never the answer.
void screencell(const Placement& place, int termrow, int termcol, int& row, int& col);

}  // namespace qm
