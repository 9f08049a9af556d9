#include "platform/terminal/paint/screen_placement.h"

#include "console/screen.h"

namespace qm {

Placement placescreen(int lines, int cols, int leaveout) {
  Placement place;
  if (lines < kLeastLines || cols < kCols) {
    place.fits = false;
    return place;
  }
  if (lines < kRows) place.hidden = leaveout >= 1 && leaveout <= kRows - 2 ? leaveout : kRows - 2;
  place.top = lines > kRows ? (lines - kRows) / 2 : 0;
  place.left = (cols - kCols) / 2;
  return place;
}

namespace {

bool allbackground(const uint8_t* ground) {
  unsigned all = 1;
  for (int c = 0; c < kCols; ++c) all &= ground[c];
  return all != 0;
}

// Glyphs other than blanks on a row that are not the background.
int covering(const Cell* row, const uint8_t* ground) {
  int n = 0;
  for (int c = 0; c < kCols; ++c)
    n += ground[c] == 0 && row[c].ch != ' ' && row[c].ch != 0 && row[c].ch != 0xFF ? 1 : 0;
  return n;
}

}  // namespace

int rowtoleaveout(const Screen& screen) {
  const int cursor = screen.cursorvisible ? screen.cursorrow : -1;
  const uint8_t* ground = screen.background().data();
  // Row 23 shows only the body's pattern nearly always: one look at it.
  for (int r = kRows - 2; r >= 1; --r)
    if (r != cursor && allbackground(ground + r * kCols)) return r;
  const Cell* cells = screen.cells().data();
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

int shownrows(const Placement& place) { return place.hidden >= 0 ? kRows - 1 : kRows; }

int terminalrow(const Placement& place, int row) {
  if (row < 0 || row >= kRows || row == place.hidden) return -1;
  const int up = place.hidden >= 0 && row > place.hidden ? 1 : 0;
  return place.top + row - up;
}

int screenrow(const Placement& place, int termrow) {
  int r = termrow - place.top;
  if (place.hidden >= 0 && r >= place.hidden) ++r;
  return r >= 0 && r < kRows ? r : -1;
}

void screencell(const Placement& place, int termrow, int termcol, int& row, int& col) {
  int r = termrow - place.top;
  if (place.hidden >= 0 && r >= place.hidden) ++r;
  row = r < 0 ? 0 : r >= kRows ? kRows - 1 : r;
  const int c = termcol - place.left;
  col = c < 0 ? 0 : c >= kCols ? kCols - 1 : c;
}

}  // namespace qm
