#include "config/frames.h"

#include <gtest/gtest.h>

#include "console/screen.h"

namespace {

// Every cell 'x' in 0x1F, so frame, fill and shadow all show.
qm::Screen patterned() {
  qm::Screen s;
  for (int r = 0; r < qm::kRows; ++r)
    for (int c = 0; c < qm::kCols; ++c) s.at(r, c) = qm::Cell{'x', 0x1F};
  return s;
}

qm::Settings coloursettings(const std::string& frametype) {
  qm::Settings st;
  qm::setdefaults(st, true);
  qm::derivecolours(st);
  st.frametype = frametype;
  return st;
}

std::string hexrun(const char* pair, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += pair;
  return out;
}

TEST(ConfigFrames, FrameStrings) {
  EXPECT_EQ(qm::framestring("single"), "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3");
  EXPECT_EQ(qm::framestring("double"), "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA");
  EXPECT_EQ(qm::framestring("panel"), "\xDB\xDF\xDB\xDB\xDB\xDC\xDB\xDB");
  EXPECT_EQ(qm::framestring("none"), "");
  EXPECT_EQ(qm::framestring("thick"), "");
  EXPECT_EQ(qm::framestring("SINGLE"), "");
}

TEST(ConfigFrames, SingleBoxFrameFillAndShadow) {
  qm::Screen s = patterned();
  // Frame on rows 5..8, columns 10..20; shadow in row 9 and column 21.
  qm::drawmenubox(s, coloursettings("single"), 5, 10, 8, 20);
  const std::string inner(9, ' ');
  EXPECT_EQ(s.rowtext(4).substr(9, 14), std::string(14, 'x'));
  EXPECT_EQ(s.rowtext(5).substr(9, 14), "x\xDA" + std::string(9, '\xC4') + "\xBFxx");
  EXPECT_EQ(s.rowtext(6).substr(9, 14), "x\xB3" + inner + "\xB3xx");
  EXPECT_EQ(s.rowtext(7).substr(9, 14), "x\xB3" + inner + "\xB3xx");
  EXPECT_EQ(s.rowtext(8).substr(9, 14), "x\xC0" + std::string(9, '\xC4') + "\xD9xx");
  EXPECT_EQ(s.rowtext(9).substr(9, 14), std::string(14, 'x'));

  // Frame lm/bg 0x3D, inside gr+/bg 0x3E, shadow 0x1F & 7 = 0x07.
  auto attrs = [&](int row, int from, int n) {
    return s.rowattrs(row).substr(static_cast<std::size_t>(from * 2),
                                  static_cast<std::size_t>(n * 2));
  };
  EXPECT_EQ(attrs(5, 9, 14), "1F" + hexrun("3D", 11) + "1F1F");
  EXPECT_EQ(attrs(6, 9, 14), "1F3D" + hexrun("3E", 9) + "3D071F");
  EXPECT_EQ(attrs(8, 9, 14), "1F" + hexrun("3D", 11) + "071F");
  EXPECT_EQ(attrs(9, 9, 14), "1F1F" + hexrun("07", 11) + "1F");
}

TEST(ConfigFrames, NoneDrawsNothing) {
  qm::Screen s = patterned();
  const qm::Screen before = s;
  qm::drawmenubox(s, coloursettings("none"), 5, 10, 8, 20);
  for (int r = 0; r < qm::kRows; ++r) {
    EXPECT_EQ(s.rowtext(r), before.rowtext(r)) << r;
    EXPECT_EQ(s.rowattrs(r), before.rowattrs(r)) << r;
  }
}

}  // namespace
