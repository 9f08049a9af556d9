/*
 * Converts between cells of the fixed-size screen and cells of the terminal it is shown on. A
 * Placement made from the terminal's size holds the offsets and the hidden row, and the
 * conversions in both directions read nothing else, so they undo each other only when given the
 * same one. The row to hide is chosen separately from the cells and background marks, and has to
 * be known before the placement is made.
 */
#include "platform/terminal/paint/screen_placement.h"

#include "console/screen.h"

namespace qm {

Placement place_screen(int lines, int cols, int leave_out) {
  Placement place;
  if (lines < kLeastLines || cols < kCols) {
    place.fits = false;
    return place;
  }
  // Only 24 lines get here. A leave_out outside 1 to 23 becomes 23, so the top and bottom rows are
  // never hidden.
  if (lines < kRows)
    place.hidden = leave_out >= 1 && leave_out <= kRows - 2 ? leave_out : kRows - 2;
  place.top = lines > kRows ? (lines - kRows) / 2 : 0;
  // An odd spare column goes to the right: 85 columns give 2 on the left, 3 on the right.
  place.left = (cols - kCols) / 2;
  return place;
}

namespace {

bool all_background(const uint8_t* ground) {
  unsigned all = 1;
  // Only bit 0 lasts through the AND, so a single mark without it fails the row.
  for (int c = 0; c < kCols; ++c) all &= ground[c];
  return all != 0;
}

// Glyphs other than blanks on a row that are not the background.
int covering(const Cell* row, const uint8_t* ground) {
  int n = 0;
  for (int c = 0; c < kCols; ++c)
    n += ground[c] == 0 && row[c].character != ' ' && row[c].character != 0 &&
                 row[c].character != 0xFF
             ? 1
             : 0;
  return n;
}

}  // namespace

int row_to_leave_out(const Screen& screen) {
  return row_to_leave_out(screen.cells().data(), screen.background().data(),
                          screen.cursor_visible ? screen.cursor_row : -1);
}

int row_to_leave_out(const Cell* cells, const uint8_t* ground, int cursor) {
  // Row 23 shows only the body's pattern nearly always: one look at it.
  for (int r = kRows - 2; r >= 1; --r)
    if (r != cursor && all_background(ground + r * kCols)) return r;
  // No count reaches 81, so the first row tried is taken; the strict comparison then keeps the
  // lower row on a tie.
  int best = kRows - 2, fewest = kCols + 1;
  for (int r = kRows - 2; r >= 1 && fewest > 0; --r) {
    if (r == cursor) continue;
    const int n = covering(cells + r * kCols, ground + r * kCols);
    if (n < fewest) {
      best = r;
      fewest = n;
    }
  }
  return best;
}

int shown_rows(const Placement& place) { return place.hidden >= 0 ? kRows - 1 : kRows; }

int terminal_row(const Placement& place, int row) {
  if (row < 0 || row >= kRows || row == place.hidden) return -1;
  const int up = place.hidden >= 0 && row > place.hidden ? 1 : 0;
  return place.top + row - up;
}

namespace {

// The screen row a terminal row stands for, the hidden row stepped over;
// outside 0 to 24 above or below the screen.
int row_under(const Placement& place, int terminal_row) {
  const int r = terminal_row - place.top;
  // With top 0 and row 20 hidden, terminal row 19 stays 19 but 20 becomes 21, hence >= here.
  return place.hidden >= 0 && r >= place.hidden ? r + 1 : r;
}

}  // namespace

int screen_row(const Placement& place, int terminal_row) {
  const int r = row_under(place, terminal_row);
  return r >= 0 && r < kRows ? r : -1;
}

void screen_cell(const Placement& place, int terminal_row, int terminal_column, int& row,
                 int& col) {
  const int r = row_under(place, terminal_row);
  row = r < 0 ? 0 : r >= kRows ? kRows - 1 : r;
  const int c = terminal_column - place.left;
  col = c < 0 ? 0 : c >= kCols ? kCols - 1 : c;
}

}  // namespace qm
