// The glyph and look tables: those of a UTF-8 terminal with 16 colours or
// more, made when the program is built, are what the code page's glyphs
// and the cells' looks say.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/paint/glyph_tables.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace {

uint16_t look_bits(const qm::CellLook& l) {
  uint16_t v = 0;
  if (l.colour) v = static_cast<uint16_t>(qm::kLookColour | l.foreground | (l.background << 4));
  if (l.bold) v |= qm::kLookBold;
  if (l.blink) v |= qm::kLookBlink;
  if (l.reverse) v |= qm::kLookReverse;
  if (l.underline) v |= qm::kLookUnderline;
  return v;
}

TEST(GlyphTables, TheCommonTablesAreTheGlyphsAndLooks) {
  qm::TerminalCapabilities terminal;  // no entry: the tables do not depend on one in UTF-8
  for (const qm::ColourDepth depth :
       {qm::ColourDepth::Ansi16, qm::ColourDepth::Indexed256, qm::ColourDepth::Direct}) {
    const qm::PaintTables t = qm::paint_tables(terminal, true, depth, true);
    EXPECT_TRUE(t.bold_brightens);
    for (int b = 0; b < 256; ++b) {
      SCOPED_TRACE(b);
      const auto byte = static_cast<uint8_t>(b);
      std::string glyph;
      qm::append_utf8(glyph, qm::cp437_unicode(byte));
      EXPECT_EQ(std::string(t.glyph[byte].data(), t.glyph_length[byte]), glyph);
      EXPECT_FALSE(t.line_drawing[byte]);
      EXPECT_EQ(t.look[byte], look_bits(qm::cell_look(byte, depth)));
    }
  }
}

}  // namespace
