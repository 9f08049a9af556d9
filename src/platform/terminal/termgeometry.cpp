/*
 * Converts between screen and terminal cells, both ways through the Placement that placescreen
 * computes.
 */
#include "platform/terminal/termgeometry.h"

#include "console/screen.h"

namespace qm {

Placement placescreen(int lines, int cols) {
  Placement place;
  if (lines < kLeastLines || cols < kCols) {
    place.fits = false;
    return place;
  }
  if (lines < kRows) place.hidden = kRows - 2;  // the bottom bar keeps its place
  place.top = lines > kRows ? (lines - kRows) / 2 : 0;
  // An odd spare column falls on the right: 83 columns give left 1.
  place.left = (cols - kCols) / 2;
  return place;
}

int shownrows(const Placement& place) { return place.hidden >= 0 ? kRows - 1 : kRows; }

int terminalrow(const Placement& place, int row) {
  if (row < 0 || row >= kRows || row == place.hidden) return -1;
  // With row 23 hidden, screen row 24 moves up to terminal row 23.
  const int up = place.hidden >= 0 && row > place.hidden ? 1 : 0;
  return place.top + row - up;
}

// The terminal cell is taken by value, so waitinput can pass the same variables as outputs.
void screencell(const Placement& place, int termrow, int termcol, int& row, int& col) {
  int r = termrow - place.top;
  if (place.hidden >= 0 && r >= place.hidden) ++r;
  row = r < 0 ? 0 : r >= kRows ? kRows - 1 : r;
  const int c = termcol - place.left;
  col = c < 0 ? 0 : c >= kCols ? kCols - 1 : c;
}

}  // namespace qm
