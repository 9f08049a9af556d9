#include "platform/terminal/paint/colours.h"

#include <gtest/gtest.h>

#include "platform/terminal/posix_services.h"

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

TEST(TerminalColours, PcOrderToTerminalColours) {
  const int ansi16[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(qm::terminal_colour(pc, ColourDepth::Ansi16), ansi16[pc]) << pc;
    EXPECT_EQ(qm::terminal_colour(pc, ColourDepth::Ansi8), ansi16[pc] & 7) << pc;
  }
  // Brown keeps its own shade where the terminal can show one.
  EXPECT_EQ(qm::terminal_colour(6, ColourDepth::Indexed256), 130);
  EXPECT_EQ(qm::terminal_colour(6, ColourDepth::Direct), 0xAA5500);
  EXPECT_EQ(qm::terminal_colour(14, ColourDepth::Direct), 0xFFFF55);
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
    uint8_t attr;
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
    const qm::CellLook l = qm::cell_look(m.attr, ColourDepth::Monochrome);
    EXPECT_FALSE(l.colour);
    EXPECT_EQ(l.reverse, m.reverse) << int{m.attr};
    EXPECT_EQ(l.underline, m.underline) << int{m.attr};
    EXPECT_EQ(l.bold, m.bold) << int{m.attr};
    EXPECT_EQ(l.blink, m.blink) << int{m.attr};
  }
}

TEST(TerminalClock, LocalTimeIsSane) {
  const qm::LocalTime t = qm::local_now();
  EXPECT_GE(t.year, 2020);
  EXPECT_TRUE(t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31);
  EXPECT_TRUE(t.hundredths >= 0 && t.hundredths < 100);
}

TEST(TerminalPrinter, NoDeviceIsNotReady) {
  EXPECT_FALSE(qm::printer_status("/nonexistent/lp0"));
  EXPECT_FALSE(qm::printer_put("/nonexistent/lp0", "x"));
}

}  // namespace
