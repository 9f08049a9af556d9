// The picture comparison itself: what it accepts, what it refuses, and
// what its failure shows, so that a test written with it cannot pass by
// accident.
#include "support/screen_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cases.h"
#include "support/painted.h"

namespace {

using qmtest::matches;
using qmtest::Picture;

// A painted screen with a small framed box at rows 2-4, columns 3-7, the
// frame in 0x17 and the inside in 0x70, and the shadow to the right.
qm::Screen boxed() {
  qm::Screen s;
  qmtest::paint(s);
  // The bottom and right edges, 5 and 8, lie just past the box, which ends at row 4 and column 7.
  s.box(qm::Rectangle{2, 3, 5, 8}, qm::kSingleFrame, " ", 0x17, 0x70,
        qm::kShadowRight | qm::kShadowBottom);
  s.standard = 0x70;
  s.write_at(3, 4, "\xB0\x01");
  return s;
}

Picture box_picture(const qm::Screen& under) {
  // The picture is one row and one column larger than the box, to take in the shadow. The shadow
  // keeps the characters below it, hence "¤", and '~' marks the two corners it does not reach.
  // Rows 0 to 24 are checked, so the rest of the screen must be as painted. The picture only
  // points at `under`, which must outlive it.
  return {.name = "box",
          .top = 2,
          .left = 3,
          .text = {"┌───┐¤", "│░☺ │¤", "└───┘¤", "¤¤¤¤¤¤"},
          .attributes = {"fffff~", "fiiifs", "fffffs", "~sssss"},
          .legend = {{'f', 0x17}, {'i', 0x70}, {'s', qmtest::kShadowed}, {'~', qmtest::kUnder}},
          .under = &under,
          .first = 0,
          .last = 24};
}

TEST(ScreenPicture, MatchesTheScreenItShows) {
  qm::Screen under;
  qmtest::paint(under);
  const qm::Screen s = boxed();
  EXPECT_TRUE(matches(s, box_picture(under)));
  // Without a screen under it, only the picture's own cells are checked.
  EXPECT_TRUE(matches(s, {.top = 3, .left = 4, .text = {"░☺ "}}));
  // The '.' letters leave the three inner attributes open; only the frame's 0x17 is checked.
  EXPECT_TRUE(matches(
      s,
      {.top = 3, .left = 3, .text = {"│░☺ │"}, .attributes = {"f...f"}, .legend = {{'f', 0x17}}}));
  // "�" takes any character; without text only the attributes count.
  EXPECT_FALSE(matches(s, {.top = 3,
                           .left = 3,
                           .text = {"│��x│"},
                           .attributes = {"f..if"},
                           .legend = {{'f', 0x17}, {'i', 0x70}}}));
  // The same row passes once the blank at column 6 stands where the picture above has an x.
  EXPECT_TRUE(matches(s, {.top = 3, .left = 3, .text = {"│�� │"}}));
  EXPECT_TRUE(matches(s, {.top = 2,
                          .left = 3,
                          .attributes = {"fffff", "fiiif"},
                          .legend = {{'f', 0x17}, {'i', 0x70}}}));
  // Column 3 is frame but column 4 is inside with 0x70, so the second 'f' must fail even though
  // there is no text.
  EXPECT_FALSE(matches(s, {.top = 3, .left = 3, .attributes = {"ff"}, .legend = {{'f', 0x17}}}));
}

TEST(ScreenPicture, RefusesEveryDifferentCell) {
  qm::Screen under;
  qmtest::paint(under);
  struct Case {
    const char* name;
    int row, col;
    qm::Cell cell;
  };
  // Each case spoils one cell, mostly in one respect only. At 5,8 the paint is 0x69 and its shadow
  // 0x01; putting 0x69 back under the same character leaves just the attribute wrong. At 5,6 the
  // attribute stays shadowed and only the glyph changes.
  const Case cases[] = {
      {"a glyph inside", 3, 5, {'x', 0x70}},
      {"an attribute inside", 3, 6, {' ', 0x71}},
      {"a frame corner", 2, 3, {0xC9, 0x17}},
      {"a shadow attribute", 5, 8, {under.at(5, 8).character, under.at(5, 8).attribute}},
      {"a shadowed glyph", 5, 6, {'!', static_cast<uint8_t>(under.at(5, 6).attribute & 7)}},
      {"a cell outside the picture", 20, 79, {'#', under.at(20, 79).attribute}},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    qm::Screen s = boxed();
    s.at(c.row, c.col) = c.cell;
    const testing::AssertionResult r = matches(s, box_picture(under));
    ASSERT_FALSE(r);
    const std::string message = r.message();
    EXPECT_NE(message.find("\"box\""), std::string::npos) << message;
    // The newline after the number keeps "row 2" from being found in "row 20".
    EXPECT_NE(message.find("row " + std::to_string(c.row) + "\n"), std::string::npos) << message;
  });
}

TEST(ScreenPicture, FailureShowsWholeRowsAndUnknownAttributesInHex) {
  qm::Screen s;
  s.write_at(1, 0, "\xC9\xCD");
  s.recolour(1, 1, 0x4E, 1);
  // The glyphs agree in all 80 columns, so the row is reported for the attribute at column 1
  // alone.
  const testing::AssertionResult r = matches(s, {.name = "corner",
                                                 .top = 1,
                                                 .text = {"╔═" + std::string(78, ' ')},
                                                 .attributes = {std::string(80, 'n')},
                                                 .legend = {{'n', 0x07}}});
  ASSERT_FALSE(r);
  const std::string message = r.message();
  EXPECT_NE(message.find("|╔═" + std::string(78, ' ') + "|"), std::string::npos) << message;
  // The legend has no letter for 0x4E, so it shows as "?4E" between the letters of column 0 and
  // columns 2 to 79.
  EXPECT_NE(message.find("|n?4E" + std::string(78, 'n') + "|"), std::string::npos) << message;
}

TEST(ScreenPicture, ABadPictureIsAFailure) {
  const qm::Screen s;
  // The one-letter attribute line gets past the check on the number of lines and is caught by its
  // width, 1 letter for 2 glyphs. With `last` at 3, rows 1 to 3 have nothing to be compared with.
  // From column 79, two glyphs would need 81 columns.
  const Picture bad[] = {
      {.name = "glyph outside code page 437", .text = {"€"}},
      {.name = "letter not in the legend", .text = {"a"}, .attributes = {"z"}},
      {.name = "attributes narrower than text",
       .text = {"ab"},
       .attributes = {"n"},
       .legend = {{'n', 7}}},
      {.name = "see-through without a screen under", .text = {"¤"}},
      {.name = "rows outside without a screen under", .text = {"a"}, .last = 3},
      {.name = "past the last column", .left = 79, .text = {"ab"}},
  };
  qmtest::for_cases(bad, [&](const Picture& p) { EXPECT_FALSE(matches(s, p)); });
}

}  // namespace
