#include "platform/terminal/paint/colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>

namespace {

using qm::ColourDepth;

TEST(TerminalColours, DepthOfTheTerminal) {
  EXPECT_EQ(qm::colour_depth(0, false), ColourDepth::Monochrome);
  EXPECT_EQ(qm::colour_depth(256, true), ColourDepth::Monochrome);  // NO_COLOR
  EXPECT_EQ(qm::colour_depth(8, false), ColourDepth::Ansi8);
  EXPECT_EQ(qm::colour_depth(16, false), ColourDepth::Ansi16);
  EXPECT_EQ(qm::colour_depth(256, false), ColourDepth::Indexed256);
  EXPECT_EQ(qm::colour_depth(0x1000000, false), ColourDepth::Direct);
}

// The red, green and blue of each PC colour, from its bits as the adapter
// makes them: blue bit 0, green bit 1, red bit 2 at 0xAA, 0x55 more for
// the bright ones, and brown's green halved.
std::array<int, 3> pc_rgb(int pc) {
  const int bright = (pc & 8) ? 0x55 : 0;
  const int red = (pc & 4) ? 0xAA : 0, blue = (pc & 1) ? 0xAA : 0;
  const int green = (pc & 2) ? (pc == 6 ? 0x55 : 0xAA) : 0;
  return {red + bright, green + bright, blue + bright};
}

// xterm's 256 colours above the first 16: the 6 x 6 x 6 cube, then the
// greys.
std::array<int, 3> indexed_rgb(int n) {
  if (n >= 232) {
    const int grey = 8 + 10 * (n - 232);
    return {grey, grey, grey};
  }
  const int levels[6] = {0, 95, 135, 175, 215, 255};
  n -= 16;
  return {levels[n / 36], levels[n / 6 % 6], levels[n % 6]};
}

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  int d = 0;
  for (int k = 0; k < 3; ++k) d += (a[k] - b[k]) * (a[k] - b[k]);
  return d;
}

// Each PC colour shows as itself: on 8 and 16 colours the ANSI colour with
// the same primaries lit (ANSI red is bit 0, blue bit 2) and, on 16, as
// bright; on 256 the nearest of xterm's cube and greys, brown a brown of
// its own; in direct colour its own red, green and blue.
TEST(TerminalColours, PcColoursShowAsThemselves) {
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(pc);
    const int red = (pc >> 2) & 1, green = (pc >> 1) & 1, blue = pc & 1;
    const int ansi = red | green << 1 | blue << 2;
    EXPECT_EQ(qm::terminal_colour(pc, ColourDepth::Ansi8), ansi);
    EXPECT_EQ(qm::terminal_colour(pc, ColourDepth::Ansi16), ansi | (pc & 8));
    const int direct = qm::terminal_colour(pc, ColourDepth::Direct);
    EXPECT_EQ((std::array<int, 3>{direct >> 16, (direct >> 8) & 0xFF, direct & 0xFF}), pc_rgb(pc));
    const int indexed = qm::terminal_colour(pc, ColourDepth::Indexed256);
    ASSERT_GE(indexed, 16);
    int nearest = INT_MAX;
    for (int n = 16; n < 256; ++n)
      nearest = std::min(nearest, distance(indexed_rgb(n), pc_rgb(pc)));
    EXPECT_EQ(distance(indexed_rgb(indexed), pc_rgb(pc)), nearest);
  }
  EXPECT_NE(qm::terminal_colour(6, ColourDepth::Indexed256),
            qm::terminal_colour(14, ColourDepth::Indexed256));
}

TEST(TerminalColours, CellLooks) {
  // Yellow on blue, blinking: colours as they are, bit 7 blink.
  qm::CellLook l = qm::cell_look(0x9E, ColourDepth::Ansi16);
  EXPECT_TRUE(l.colour && l.blink && !l.bold);
  EXPECT_EQ(l.foreground, 14);
  EXPECT_EQ(l.background, 1);
  // Eight colours: the bright foreground becomes bold.
  l = qm::cell_look(0x1E, ColourDepth::Ansi8);
  EXPECT_EQ(l.foreground, 6);
  EXPECT_TRUE(l.bold && !l.blink);
}

TEST(TerminalColours, MonochromeKeepsDifferences) {
  // Reverse where the background is brighter than the foreground, bold for
  // light foregrounds, underline for blue on black, blink from bit 7.
  struct Monochrome {
    uint8_t attribute;
    bool reverse, underline, bold, blink;
  };
  const Monochrome mono[] = {
      {0x07, false, false, false, false},
      {0x70, true, false, false, false},
      {0x0F, false, false, true, false},
      {0x01, false, true, false, false},
      {0x89, false, true, true, true},
      {0x5F, false, false, true, false},  // white on magenta
      {0x1F, false, false, true, false},
      {0x17, false, false, false, false},
      {0x71, true, false, false, false},
      {0x79, true, false, true, false},  // light blue on grey
      {0x3E, false, false, true, false},
      {0x30, true, false, false, false},  // yellow, black on cyan
      {0x24, true, false, false, false},
      {0x42, false, false, false, false},  // red on green, and back
      {0x68, true, false, true, false},
      {0x77, false, false, false, false},  // dark grey on brown
      {0x11, false, false, false, false},
      {0xF0, true, false, false, true},
  };
  for (const Monochrome& m : mono) {
    const qm::CellLook l = qm::cell_look(m.attribute, ColourDepth::Monochrome);
    EXPECT_FALSE(l.colour);
    EXPECT_EQ(l.reverse, m.reverse) << int{m.attribute};
    EXPECT_EQ(l.underline, m.underline) << int{m.attribute};
    EXPECT_EQ(l.bold, m.bold) << int{m.attribute};
    EXPECT_EQ(l.blink, m.blink) << int{m.attribute};
  }
}

}  // namespace
