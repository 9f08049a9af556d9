// Where the 80 x 25 screen stands on terminals of every size, which body
// row a terminal of 24 lines leaves out, and mouse reports mapped back
// through the same placement.
#include <gtest/gtest.h>

#include "platform/terminal/paint/screen_placement.h"

#include "console/screen.h"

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
    const qm::Placement p = qm::place_screen(c.lines, c.cols);
    EXPECT_EQ(p.fits, c.fits) << c.cols << "x" << c.lines;
    if (!c.fits) continue;
    EXPECT_EQ(p.top, c.top) << c.cols << "x" << c.lines;
    EXPECT_EQ(p.left, c.left) << c.cols << "x" << c.lines;
    EXPECT_EQ(p.hidden, c.hidden) << c.cols << "x" << c.lines;
  }
}

TEST(TerminalGeometry, RowsOnTwentyFourLines) {
  const qm::Placement p = qm::place_screen(24, 80);
  EXPECT_EQ(qm::shown_rows(p), 24);
  EXPECT_EQ(qm::terminal_row(p, 0), 0);
  EXPECT_EQ(qm::terminal_row(p, 22), 22);
  EXPECT_EQ(qm::terminal_row(p, 23), -1);  // the last body row is left out
  EXPECT_EQ(qm::terminal_row(p, 24), 23);  // the bottom bar on the last line
  const qm::Placement centred = qm::place_screen(31, 100);
  EXPECT_EQ(qm::shown_rows(centred), 25);
  EXPECT_EQ(qm::terminal_row(centred, 0), 3);
  EXPECT_EQ(qm::terminal_row(centred, 24), 27);
}

TEST(TerminalGeometry, MouseCellsMapBack) {
  struct Case {
    int lines, cols, terminal_row, terminal_column, row, col;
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
    qm::screen_cell(qm::place_screen(c.lines, c.cols), c.terminal_row, c.terminal_column, row, col);
    EXPECT_EQ(row, c.row) << c.cols << "x" << c.lines << " at " << c.terminal_row << ","
                          << c.terminal_column;
    EXPECT_EQ(col, c.col) << c.cols << "x" << c.lines << " at " << c.terminal_row << ","
                          << c.terminal_column;
  }
}

// With another row left out, the rows below it map one further down.
TEST(TerminalGeometry, MouseCellsMapBackPastAnotherRowLeftOut) {
  const qm::Placement p = qm::place_screen(24, 80, 2);
  EXPECT_EQ(p.hidden, 2);
  const int rows[][2] = {{0, 0}, {1, 1}, {2, 3}, {12, 13}, {22, 23}, {23, 24}};
  for (const auto& r : rows) {
    int row = -1, col = -1;
    qm::screen_cell(p, r[0], 5, row, col);
    EXPECT_EQ(row, r[1]) << "terminal row " << r[0];
    EXPECT_EQ(qm::terminal_row(p, r[1]), r[0]);
    EXPECT_EQ(qm::screen_row(p, r[0]), r[1]);
  }
  EXPECT_EQ(qm::terminal_row(p, 2), -1);
  // Rows that are not body rows are never left out.
  EXPECT_EQ(qm::place_screen(24, 80, 0).hidden, 23);
  EXPECT_EQ(qm::place_screen(24, 80, 24).hidden, 23);
  EXPECT_EQ(qm::place_screen(25, 80, 2).hidden, -1);
}

// A screen with the body as background, and what a test writes over it.
qm::Screen body() {
  qm::Screen s;
  s.box(qm::Rectangle{1, 0, 23, 79}, std::string(8, '\xB0'), "\xB0", 0x17, 0x17, 0);
  s.mark_background(qm::Rectangle{1, 0, 23, 79});
  s.cursor_off();
  return s;
}
void write_row(qm::Screen& s, int row, const std::string& text, int col = 0) {
  s.write_at(row, col, text);
}

TEST(TerminalGeometry, RowToLeaveOut) {
  {
    qm::Screen s = body();
    EXPECT_EQ(qm::row_to_leave_out(s), 23) << "the pattern only";
    // A box whose shadow falls on row 23: the shadow is no loss.
    s.box(qm::Rectangle{17, 39, 23, 54}, qm::kSingleFrame, " ", 0x3D, 0x3E,
          qm::kShadowRight | qm::kShadowBottom);
    EXPECT_EQ(qm::row_to_leave_out(s), 23);
    // A notice on rows 3 to 23: row 2, the nearest above it.
    for (int r = 3; r <= 23; ++r) write_row(s, r, "notice", 10);
    EXPECT_EQ(qm::row_to_leave_out(s), 2);
  }
  {
    // Put back as it was: the region saved keeps what was background.
    qm::Screen s = body();
    const int h = s.save_region(qm::kWholeScreen);
    write_row(s, 23, "Press Any Key", 20);
    EXPECT_EQ(qm::row_to_leave_out(s), 22);
    s.restore_region(h);
    EXPECT_EQ(qm::row_to_leave_out(s), 23);
  }
  {
    // A cursor shown on a row of pattern keeps that row.
    qm::Screen s = body();
    s.position(23, 10);
    s.cursor_on(true);
    EXPECT_EQ(qm::row_to_leave_out(s), 22);
  }
  {
    // Every row written: the row with the fewest glyphs other than blanks,
    // the lowest of them.
    qm::Screen s = body();
    for (int r = 1; r <= 23; ++r) write_row(s, r, "text of a box row");
    write_row(s, 9, "|               |");
    write_row(s, 14, "|               |");
    EXPECT_EQ(qm::row_to_leave_out(s), 14);
  }
}

}  // namespace
