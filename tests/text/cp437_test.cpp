/*
 * Checks the code page 437 table in both directions: chosen glyphs against their code points, then
 * each byte from 1 to 255 through to Unicode and back.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, GlyphSpotChecks) {
  const std::pair<uint8_t, char32_t> glyphs[] = {
      {0x00, 0x0020}, {0x01, 0x263A}, {0x03, 0x2665}, {0x10, 0x25BA}, {0x1F, 0x25BC},
      {0x41, 0x0041}, {0x7F, 0x2302}, {0x80, 0x00C7}, {0x9E, 0x20A7}, {0xB0, 0x2591},
      {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554}, {0xDA, 0x250C}, {0xDB, 0x2588},
      {0xDF, 0x2580}, {0xE0, 0x03B1}, {0xE1, 0x00DF}, {0xFE, 0x25A0}, {0xFF, 0x00A0}};
  for (auto [byte, cp] : glyphs) EXPECT_EQ(qm::cp437_unicode(byte), cp) << int{byte};
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 shows as U+0020, the glyph of the space 0x20, and a code point can
  // come back as only one byte.
  for (int b = 1; b < 256; ++b) {
    const char32_t cp = qm::cp437_unicode(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " shares its glyph";
    EXPECT_EQ(qm::cp437_from_unicode(cp), b);
  }
  EXPECT_EQ(qm::cp437_from_unicode(0x20AC), -1);  // the euro sign is not there
}

}  // namespace
