// Where the 80 x 25 screen stands on terminals of every size, and mouse
// reports mapped back through the same placement.
#include <gtest/gtest.h>

#include "platform/terminal/termgeometry.h"

namespace {

TEST(TerminalGeometry, PlacementBySize) {
  struct Case {
    int lines, cols;
    bool fits;
    int top, left, hidden;
  };
  const Case cases[] = {
      {25, 80, true, 0, 0, -1},   {24, 80, true, 0, 0, 23},  {24, 120, true, 0, 20, 23},
      {31, 100, true, 3, 10, -1}, {26, 81, true, 0, 0, -1},  {100, 300, true, 37, 110, -1},
      {23, 80, false, 0, 0, -1},  {25, 79, false, 0, 0, -1}, {1, 1, false, 0, 0, -1},
  };
  for (const Case& c : cases) {
    const qm::Placement p = qm::placescreen(c.lines, c.cols);
    EXPECT_EQ(p.fits, c.fits) << c.cols << "x" << c.lines;
    if (!c.fits) continue;
    EXPECT_EQ(p.top, c.top) << c.cols << "x" << c.lines;
    EXPECT_EQ(p.left, c.left) << c.cols << "x" << c.lines;
    EXPECT_EQ(p.hidden, c.hidden) << c.cols << "x" << c.lines;
  }
}

TEST(TerminalGeometry, RowsOnTwentyFourLines) {
  const qm::Placement p = qm::placescreen(24, 80);
  EXPECT_EQ(qm::shownrows(p), 24);
  EXPECT_EQ(qm::terminalrow(p, 0), 0);
  EXPECT_EQ(qm::terminalrow(p, 22), 22);
  EXPECT_EQ(qm::terminalrow(p, 23), -1);  // the last body row is left out
  EXPECT_EQ(qm::terminalrow(p, 24), 23);  // the bottom bar on the last line
  const qm::Placement centred = qm::placescreen(31, 100);
  EXPECT_EQ(qm::shownrows(centred), 25);
  EXPECT_EQ(qm::terminalrow(centred, 0), 3);
  EXPECT_EQ(qm::terminalrow(centred, 24), 27);
}

TEST(TerminalGeometry, MouseCellsMapBack) {
  struct Case {
    int lines, cols, termrow, termcol, row, col;
  };
  const Case cases[] = {
      {25, 80, 5, 7, 5, 7},
      {24, 80, 22, 0, 22, 0},    // the last row shown before the bottom bar
      {24, 80, 23, 79, 24, 79},  // the bottom bar
      {24, 100, 23, 10, 24, 0},  // 24 lines, centred sideways
      {31, 100, 3, 10, 0, 0},    // the corner of a centred screen
      {31, 100, 27, 89, 24, 79},
      {31, 100, 15, 50, 12, 40},
      {31, 100, 0, 0, 0, 0},  // outside the screen: clamped to its edge
      {31, 100, 30, 99, 24, 79},
      {31, 100, 1, 95, 0, 79},
  };
  for (const Case& c : cases) {
    int row = -1, col = -1;
    qm::screencell(qm::placescreen(c.lines, c.cols), c.termrow, c.termcol, row, col);
    EXPECT_EQ(row, c.row) << c.cols << "x" << c.lines << " at " << c.termrow << "," << c.termcol;
    EXPECT_EQ(col, c.col) << c.cols << "x" << c.lines << " at " << c.termrow << "," << c.termcol;
  }
}

}  // namespace
