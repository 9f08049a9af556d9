/*
 * Checks the frame characters found by name and the menu box drawn with them. The box tests cover
 * a screen with one known cell, draw on it with the colour defaults and compare what changed, so
 * the frame name is the only setting they vary.
 */
#include "config/frames.h"

#include <gtest/gtest.h>

#include "console/screen.h"
#include "support/screen_picture.h"

namespace {

// Every cell 'x' in 0x1F, so frame, fill and shadow all show.
qm::Screen patterned() {
  qm::Screen s;
  for (int r = 0; r < qm::kRows; ++r)
    for (int c = 0; c < qm::kCols; ++c) s.at(r, c) = qm::Cell{'x', 0x1F};
  return s;
}

qm::Settings colour_settings(const std::string& frametype) {
  qm::Settings st;
  qm::set_defaults(st, true);
  qm::derive_colours(st);
  st.frametype = frametype;
  return st;
}

// Eight code page 437 bytes run clockwise from the top left corner: DA corner, C4 top, BF corner,
// B3 right side, and so on round to B3 on the left. Names match in lower case only, and an unknown
// name gives the same empty string as "none".
TEST(ConfigFrames, FrameStrings) {
  EXPECT_EQ(qm::frame_string("single"), "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3");
  EXPECT_EQ(qm::frame_string("double"), "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA");
  EXPECT_EQ(qm::frame_string("panel"), "\xDB\xDF\xDB\xDB\xDB\xDC\xDB\xDB");
  EXPECT_EQ(qm::frame_string("none"), "");
  EXPECT_EQ(qm::frame_string("thick"), "");
  EXPECT_EQ(qm::frame_string("SINGLE"), "");
}

TEST(ConfigFrames, SingleBoxFrameFillAndShadow) {
  qm::Screen s = patterned();
  // Frame on rows 5..8, columns 10..20; shadow in row 9 and column 21.
  qm::draw_menu_box(s, colour_settings("single"), 5, 10, 8, 20);
  // Frame lm/bg 0x3D, inside gr+/bg 0x3E, shadow 0x1F & 7 = 0x07.
  EXPECT_TRUE(
      qmtest::matches(s, {.top = 4,
                          .left = 9,
                          .text = {"xxxxxxxxxxxxxx", "x┌─────────┐xx", "x│         │xx",
                                   "x│         │xx", "x└─────────┘xx", "xxxxxxxxxxxxxx"},
                          .attributes = {"xxxxxxxxxxxxxx", "xfffffffffffxx", "xfiiiiiiiiifsx",
                                         "xfiiiiiiiiifsx", "xfffffffffffsx", "xxsssssssssssx"},
                          .legend = {{'x', 0x1F}, {'f', 0x3D}, {'i', 0x3E}, {'s', 0x07}}}));
}

TEST(ConfigFrames, NoneDrawsNothing) {
  qm::Screen s = patterned();
  const qm::Screen before = s;
  qm::draw_menu_box(s, colour_settings("none"), 5, 10, 8, 20);
  // Text and attributes are compared separately, because a stray shadow changes attributes and
  // leaves the characters alone.
  for (int r = 0; r < qm::kRows; ++r) {
    EXPECT_EQ(s.row_text(r), before.row_text(r)) << r;
    EXPECT_EQ(s.row_attributes(r), before.row_attributes(r)) << r;
  }
}

}  // namespace
