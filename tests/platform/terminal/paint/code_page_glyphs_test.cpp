/*
 * Checks that each of the 256 code page bytes falls back to one printable ASCII character, and
 * that frame and shade bytes also carry a letter of the terminal's line-drawing set.
 */
#include "platform/terminal/paint/code_page_glyphs.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalCp437, FallbackIsPlainAsciiOrLineDrawing) {
  for (int b = 0; b < 256; ++b) {
    const qm::Cp437Fallback f = qm::cp437_fallback(static_cast<uint8_t>(b));
    EXPECT_TRUE(f.ascii >= 0x20 && f.ascii < 0x7F) << b;
    if (b >= 0x20 && b < 0x7F) {
      EXPECT_EQ(f.ascii, static_cast<char>(b));
      // Zero means no line-drawing form, so plain text stays ASCII.
      EXPECT_EQ(f.line_drawing, 0);
    }
  }
  // The single frame of the reading box, in the line-drawing set.
  std::string frame;
  // Clockwise from the top left corner: corner, horizontal, corner, vertical, corner, corner.
  for (int b : {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC0})
    frame += qm::cp437_fallback(static_cast<uint8_t>(b)).line_drawing;
  EXPECT_EQ(frame, "lqkxjm");
  EXPECT_EQ(qm::cp437_fallback(0xCD).line_drawing, 'q');  // doubles as singles
  EXPECT_EQ(qm::cp437_fallback(0xB0).line_drawing, 'a');
  // 0x82 is e acute, which loses its accent.
  EXPECT_EQ(qm::cp437_fallback(0x82).ascii, 'e');
}

}  // namespace
