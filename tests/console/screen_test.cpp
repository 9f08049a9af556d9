/*
 * Exercises the in-memory text screen: boxes with shadows, saved regions, scrolling, text output
 * and the cursor. Box and region tests start from a screen filled with one visible cell, so a cell
 * that should have been left alone shows up when it changes. The others start from a new screen
 * and set the standard attribute first where the colour of the output matters. Results are read
 * back cell by cell, as slices of a row, or as a picture with a legend of attributes.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include "errors/internal_error.h"
#include "support/cases.h"
#include "support/screen_picture.h"

namespace {

using qm::Rectangle;
using qm::Screen;

// Clockwise from the top left corner; the box tests below look for its first byte, 0xDA, at the
// top left and its fifth, 0xD9, at the bottom right.
const std::string kSingle = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";

// A screen whose every cell is 'x' in attribute 0x1F, so shadows show.
Screen patterned() {
  Screen s;
  s.standard = 0x1F;
  for (int r = 0; r < qm::kRows; ++r)
    for (int c = 0; c < qm::kCols; ++c) s.at(r, c) = qm::Cell{'x', 0x1F};
  return s;
}

// Both ends are included, unlike substr, which takes a length: columns 78 to 79 give two
// characters.
std::string slice(const std::string& row, int from, int to) {
  return row.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1));
}

TEST(Screen, BoxWithRightAndBottomShadow) {
  Screen s = patterned();
  // The rectangle includes the shadow. Of rows 9 to 13 and columns 30 to 53, the frame gets rows 9
  // to 12 and columns 30 to 52, and the shadow takes row 13 and column 53.
  s.box(Rectangle{9, 30, 13, 53}, kSingle, " ", 0x5F, 0x4E, qm::kShadowRight | qm::kShadowBottom);
  // Frame 0x5F, inside 0x4E; the shadow keeps the characters with attribute & 7,
  // and leaves the top cell of its column and the first of its row.
  const Screen under = patterned();
  EXPECT_TRUE(qmtest::matches(
      s,
      {.name = "box",
       .top = 9,
       .left = 30,
       .text = {"┌─────────────────────┐¤", "│                     │¤", "│                     │¤",
                "└─────────────────────┘¤", "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤"},
       .attributes = {"fffffffffffffffffffffff~", "fiiiiiiiiiiiiiiiiiiiiifs",
                      "fiiiiiiiiiiiiiiiiiiiiifs", "fffffffffffffffffffffffs",
                      "~sssssssssssssssssssssss"},
       .legend = {{'f', 0x5F}, {'i', 0x4E}, {'s', 0x07}, {'~', qmtest::kUnder}},
       .under = &under,
       .first = 0,
       .last = 24}));
}

TEST(Screen, BoxShadowOnEachSide) {
  struct Case {
    int sides;
    Rectangle frame;  // where the frame must stand
    std::vector<std::pair<int, int>> shaded, plain;
  };
  // The same rectangle serves each case, and a shadow takes one row or column from the frame on
  // its side: a top shadow moves the frame's top from 5 to 6. A single shadow runs the full length
  // of its side. With top and left together, each stops one cell short of the far end, so 5,15 and
  // 8,10 keep their colour.
  const Rectangle r{5, 10, 8, 15};
  const Case cases[] = {
      {qm::kShadowTop, {6, 10, 8, 15}, {{5, 10}, {5, 15}}, {}},
      {qm::kShadowLeft, {5, 11, 8, 15}, {{5, 10}, {8, 10}}, {}},
      {qm::kShadowRight, {5, 10, 8, 14}, {{5, 15}, {8, 15}}, {}},
      {qm::kShadowBottom, {5, 10, 7, 15}, {{8, 10}, {8, 15}}, {}},
      {qm::kShadowTop | qm::kShadowLeft,
       {6, 11, 8, 15},
       {{5, 10}, {5, 14}, {7, 10}},
       {{5, 15}, {8, 10}}},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    Screen s = patterned();
    s.box(r, kSingle, " ", 0x5F, 0x5F, c.sides);
    EXPECT_EQ(s.at(c.frame.top, c.frame.left).character, 0xDA) << c.sides;
    EXPECT_EQ(s.at(c.frame.bottom, c.frame.right).character, 0xD9) << c.sides;
    for (auto [row, col] : c.shaded) {
      EXPECT_EQ(s.at(row, col).attribute, 0x07) << c.sides << " " << row << "," << col;
      // Shading changes the attribute only, so the character under the shadow stays readable.
      EXPECT_EQ(s.at(row, col).character, 'x');
    }
    for (auto [row, col] : c.plain) EXPECT_EQ(s.at(row, col).attribute, 0x1F) << c.sides;
  });
}

TEST(Screen, BoxFillEmptyOnePatternAndNoShadow) {
  Screen s = patterned();
  const Screen under = patterned();
  // An empty fill is not the same as a blank one: it draws the frame and leaves the cells inside
  // as they were.
  s.box(Rectangle{1, 0, 3, 9}, std::string(8, '#'), "", 0x17, 0x17, 0);
  EXPECT_TRUE(qmtest::matches(s, {.name = "empty fill leaves the inside",
                                  .top = 1,
                                  .text = {"##########", "#¤¤¤¤¤¤¤¤#", "##########"},
                                  .under = &under,
                                  .first = 0,
                                  .last = 24}));
  // The pattern repeats across the 8 inside columns, giving four copies of "ab" in each row. The
  // blank frame also wipes out the "#" cells left by the first box.
  s.box(Rectangle{1, 0, 4, 9}, std::string(8, ' '), "ab", 0x17, 0x17, 0);
  EXPECT_TRUE(qmtest::matches(s, {.name = "one pattern",
                                  .top = 1,
                                  .text = {"          ", " abababab ", " abababab ", "          "},
                                  .attributes = {"wwwwwwwwww"},
                                  .legend = {{'w', 0x17}}}));
}

TEST(Screen, RegionsRestoreExactly) {
  Screen s = patterned();
  const Screen before = s;
  const int h = s.save_region(Rectangle{0, 0, 24, 79});
  // This region lies inside the box drawn next, so after the pop the box must still show at 2,2
  // while 3,3 is back to the old colour.
  s.push_region(Rectangle{3, 3, 6, 20});
  s.box(Rectangle{2, 2, 10, 30}, kSingle, " ", 0x5F, 0x5F, qm::kShadowRight | qm::kShadowBottom);
  s.pop_region();
  EXPECT_EQ(s.at(3, 3).attribute, 0x1F);
  EXPECT_EQ(s.at(2, 2).attribute, 0x5F) << "pop restores only its rectangle";
  s.restore_region(h);
  for (int r = 0; r < qm::kRows; ++r) EXPECT_EQ(s.row_attributes(r), before.row_attributes(r));
  // Restoring uses the handle up, so a saved region can be put back once.
  EXPECT_THROW(s.restore_region(h), qm::InternalError) << "the handle was freed";

  const int m = s.save_region(Rectangle{0, 0, 0, 2});
  // Changed after the save: the target must show the saved "xxx" and not the new letters, and the
  // move must leave row 0 alone.
  s.at(0, 0).character = 'a';
  s.at(0, 1).character = 'b';
  s.move_region(m, Rectangle{5, 5, 5, 7});
  EXPECT_EQ(slice(s.row_text(5), 4, 8), "xxxxx");
  EXPECT_EQ(slice(s.row_text(0), 0, 2), "abx");
}

TEST(Screen, InternalErrors) {
  Screen s;
  EXPECT_THROW(s.pop_region(), qm::InternalError);
  // Rows run from 0 to 24 and columns from 0 to 79, so 25 and 80 are the first values out of
  // range.
  EXPECT_THROW(s.at(25, 0), qm::InternalError);
  EXPECT_THROW(s.position(0, 80), qm::InternalError);
  EXPECT_THROW(s.save_region(Rectangle{0, 0, 25, 79}), qm::InternalError);
  const int h = s.save_region(Rectangle{0, 0, 1, 1});
  EXPECT_THROW(s.move_region(h, Rectangle{0, 0, 2, 2}), qm::InternalError) << "size differs";
}

TEST(Screen, ScrollUpDownAndClear) {
  Screen s;
  for (int r = 0; r < 4; ++r) s.write_at(r, 0, std::string(1, static_cast<char>('a' + r)));
  // The rows hold a, b, c, d. Up by one gives b, c, d and a blank in 0x30; down by two then puts b
  // in row 2 and blanks rows 0 and 1 in 0x40.
  s.scroll_up(Rectangle{0, 0, 3, 0}, 1, 0x30);
  EXPECT_EQ(s.at(0, 0).character, 'b');
  EXPECT_EQ(s.at(3, 0).character, ' ');
  EXPECT_EQ(s.at(3, 0).attribute, 0x30);
  s.scroll_down(Rectangle{0, 0, 3, 0}, 2, 0x40);
  EXPECT_EQ(s.at(2, 0).character, 'b');
  EXPECT_EQ(s.at(1, 0).attribute, 0x40);
  // A count of 0 does not mean no movement: it clears the whole rectangle to blanks in the given
  // attribute.
  s.scroll(Rectangle{0, 0, 3, 0}, 0, 0x50);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(s.at(r, 0), (qm::Cell{' ', 0x50}));
}

TEST(Screen, WriteTextControlsCutPadAndNumbers) {
  Screen s;
  s.standard = 0x1E;
  s.write_at(2, 78, "abc");
  EXPECT_EQ(slice(s.row_text(2), 78, 79), "ab");
  EXPECT_EQ(s.at(3, 0).character, 'c') << "text runs on to the next row";
  // The bell is counted and takes no cell. The carriage return goes back to column 0, so "c"
  // replaces "a"; the line feed goes down and keeps the column, which puts "d" at 6,1.
  s.write_at(5, 0,
             "a\x07"
             "b\rc\nd");
  EXPECT_EQ(s.bells, 1);
  EXPECT_EQ(slice(s.row_text(5), 0, 1), "cb");
  EXPECT_EQ(s.at(6, 1).character, 'd');
  s.position(7, 0);
  // The width both cuts and pads: "longer text" keeps 6 characters, and "ab" is filled with blanks
  // to 4.
  s.write("longer text", 6);
  s.write("ab", 4);
  EXPECT_EQ(slice(s.row_text(7), 0, 10), "longerab   ");
  s.position(8, 0);
  s.write_number(7, 4);
  // For numbers the width is only a minimum: 7 is set to the right in 4 places, but 12345 is
  // written in full despite the 3.
  s.write_number(12345, 3);
  EXPECT_EQ(slice(s.row_text(8), 0, 8), "   712345");
  EXPECT_EQ(s.at(8, 0).attribute, 0x1E);
  s.write_at(24, 78, "xyz");
  EXPECT_EQ(slice(s.row_text(24), 78, 79), "xy") << "the rest past the last cell is dropped";
  // Three cells from 8,78 run over the row end into 9,0, and their characters stay as they are.
  s.recolour(8, 78, 0x70, 3);
  EXPECT_EQ(s.at(8, 79).attribute, 0x70);
  EXPECT_EQ(s.at(9, 0).attribute, 0x70);
  EXPECT_EQ(s.at(9, 0).character, ' ');
}

TEST(Screen, ClearAndCursorShapes) {
  Screen s;
  s.standard = 0x17;
  // Leaves a character and moves the cursor to row 4, so both the blank cell and the cursor back
  // in row 0 are the work of clear.
  s.write_at(4, 4, "x");
  s.clear();
  EXPECT_EQ(s.at(4, 4), (qm::Cell{' ', 0x17}));
  EXPECT_EQ(s.cursor_row, 0);
  s.cursor_on(true);
  EXPECT_EQ(s.cursor_start, 6);
  EXPECT_EQ(s.cursor_end, 7);
  s.cursor_on(false);
  EXPECT_EQ(s.cursor_start, 12);
  s.cursor_off();
  EXPECT_FALSE(s.cursor_visible);
}

}  // namespace
