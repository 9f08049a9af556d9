// Where the 80 x 25 screen stands on a terminal of any size: centred in a
// larger one (the rest in the border colour), on 24 rows without one body
// row that shows only the background (the bottom bar on the last line),
// not at all on a smaller one.
#pragma once

#include <cstdint>

namespace qm {

class Screen;
struct Cell;

struct Placement {
  bool fits = true;       // false: the terminal shows the size notice instead
  int top = 0, left = 0;  // terminal cell of the screen's top-left corner
  int hidden = -1;        // the screen row not shown, -1: none
};

// The terminal needs at least this much.
constexpr int kLeastLines = 24;

// `leave_out` is the body row a terminal of 24 lines leaves out (row_to_leave_out).
Placement place_screen(int lines, int cols, int leave_out = 23);

// The body row to leave out of `screen` on 24 lines: the one nearest the
// bottom bar (row 23 first) whose cells all show the background, its
// pattern or shadows on it, and not the cursor. Where every row shows
// more, the row with the fewest glyphs other than blanks over the
// background (a blank line inside a box before any edge or text), the
// lowest of those.
int row_to_leave_out(const Screen& screen);
// The same for a screen's cells and background marks (Screen::background)
// and the row of a shown cursor (-1: none).
int row_to_leave_out(const Cell* cells, const uint8_t* background, int cursor_row);

// Terminal rows the screen takes (25, or 24 with a row hidden).
int shown_rows(const Placement& place);

// The terminal row of a screen row; -1 when that row is not shown.
int terminal_row(const Placement& place, int row);

// The screen row shown on a terminal row, -1 for none (outside the screen).
int screen_row(const Placement& place, int terminal_row);

// The screen cell under a terminal cell (a mouse report), clamped onto the
// screen; the hidden row is never the answer.
void screen_cell(const Placement& place, int terminal_row, int terminal_column, int& row, int& col);

}  // namespace qm
