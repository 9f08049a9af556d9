/*
 * Checks the UTF-8 layer from the bottom up: decoding one character, deciding whether a file's
 * lines are UTF-8, converting to and from code page 437, and cutting text by characters. The
 * decoder's strict cases return in the file decision, where one bad sequence is enough to refuse
 * the whole file. Conversion is lenient instead and puts "?" for what it cannot express.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8, DecodesStrictly) {
  struct Case {
    const char* bytes;
    // Bytes used by the character, 1 to 4; 0 for bytes that can never become one, -1 for a good
    // start that needs more bytes.
    int length;
    char32_t cp;
  };
  // The accepted cases sit on the edges of each length, such as U+07FF and U+0800, and on both
  // sides of what is refused. Literals followed by "A" are split because A is a hex digit and
  // would join the escape before it.
  const Case cases[] = {
      {"A", 1, 'A'},
      {"\xC2\xA3", 2, 0xA3},
      {"\xDF\xBF", 2, 0x7FF},
      {"\xE0\xA0\x80", 3, 0x800},
      {"\xE2\x94\x80", 3, 0x2500},
      {"\xED\x9F\xBF", 3, 0xD7FF},
      {"\xEF\xBF\xBF", 3, 0xFFFF},
      {"\xF0\x90\x80\x80", 4, 0x10000},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      // Not characters.
      {"\x80", 0, 0},  // lone continuation byte
      {"\xBF", 0, 0},
      {"\xC0\xAF", 0, 0},  // overlong "/"
      {"\xC1\xBF", 0, 0},
      {"\xE0\x80\xAF", 0, 0},      // overlong in three bytes
      {"\xF0\x80\x80\xAF", 0, 0},  // overlong in four bytes
      {"\xED\xA0\x80", 0, 0},      // surrogate
      {"\xED\xBF\xBF", 0, 0},
      {"\xF4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0},
      {"\xFF", 0, 0},
      {"\xC3"
       "A",
       0, 0},  // a lead without its continuation
      {"\xE2\x82"
       "A",
       0, 0},
      // Cut short.
      {"\xC3", -1, 0},
      {"\xE2\x82", -1, 0},
      {"\xF0\x9F\x98", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    char32_t cp = 0;
    EXPECT_EQ(qm::decode_utf8(c.bytes, cp), c.length);
    // The code point is compared only after a success; for 0 and -1 the length alone is checked.
    if (c.length > 0) {
      EXPECT_EQ(cp, c.cp);
    }
  }
}

TEST(Utf8, WhichFilesAreReadAsUtf8) {
  // 253 bytes, a space and the lead byte C3 make exactly 255, the limit passed to read_as_utf8
  // below. Only a line that long may end inside a character, and only if the next line completes
  // it; the short "O Caf\xC3" may not.
  const std::string cut(253, 'x');  // with a two-byte character: a line cut at 255
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool utf8;
  };
  const Case cases[] = {
      {"ASCII only stays code page 437", {"O Plain", "B echo"}, false},
      {"empty file", {}, false},
      {"one UTF-8 character", {"O Plain", "O Caf\xC3\xA9"}, true},
      {"a code page 437 byte", {"O Caf\x82"}, false},
      {"UTF-8 and a code page 437 byte", {"O Caf\xC3\xA9", "O Caf\x82"}, false},
      {"overlong", {"O Caf\xC3\xA9", "B \xC0\xAF"}, false},
      {"surrogate", {"O Caf\xC3\xA9", "B \xED\xA0\x80"}, false},
      {"lone continuation", {"O Caf\xC3\xA9", "B \xA9"}, false},
      {"a character broken by a line end", {"O Caf\xC3", "\xA9"}, false},
      {"a character broken where a long line was cut", {cut + " \xC3", "\xA9 more"}, true},
      {"a character broken at the file's end", {cut + " \xC3"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string_view> lines(c.lines.begin(), c.lines.end());
    EXPECT_EQ(qm::read_as_utf8(lines, 255), c.utf8);
  }
}

TEST(Utf8, ToCodePage437AndBack) {
  // Each character that has no place becomes a single "?", whether it took two, three or four
  // bytes. Greek beta is among them, since 0xE1 stands for the sharp s.
  const std::pair<const char*, const char*> cases[] = {
      {"Caf\xC3\xA9 \xC3\xBC\xC3\x9F\xC2\xA3", "Caf\x82 \x81\xE1\x9C"},  // é ü ß £
      {"\xE2\x94\x8C\xE2\x94\x80\xE2\x95\x97", "\xDA\xC4\xBB"},          // box drawing
      {"\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93", "\xB0\xB1\xB2"},          // shades
      {"\xE2\x86\x92\xE2\x86\x90", "\x1A\x1B"},                          // arrows
      {"\xCE\xB1\xCE\xA3\xCF\x80", "\xE0\xE4\xE3"},                      // Greek
      {"5 \xE2\x82\xAC \xF0\x9F\x98\x80 \xCE\xB2", "5 ? ? ?"},           // not in the code page
      {"x\xC3", "x?"},                                                   // broken at the end
  };
  for (auto [utf8, cp437] : cases) {
    SCOPED_TRACE(utf8);
    EXPECT_EQ(qm::utf8_to_cp437(utf8), cp437);
  }
  // Each byte of the upper half must survive the trip through UTF-8 unchanged.
  std::string high;
  for (int b = 0x80; b < 0x100; ++b) high += static_cast<char>(b);
  EXPECT_EQ(qm::utf8_to_cp437(qm::cp437_to_utf8(high)), high);
  EXPECT_EQ(qm::cp437_to_utf8("gr\x81ne"), "gr\xC3\xBCne");
}

// The limit counts characters, not bytes: three characters of the first text are four bytes. A
// limit beyond the end gives the whole text.
TEST(Utf8, PrefixCountsCharacters) {
  EXPECT_EQ(qm::utf8_prefix("gr\xC3\xBCne", 3), "gr\xC3\xBC");
  EXPECT_EQ(qm::utf8_prefix("gr\xC3\xBCne", 10), "gr\xC3\xBCne");
  EXPECT_EQ(qm::utf8_prefix("\xE2\x96\x92\xE2\x96\x92", 1), "\xE2\x96\x92");
  EXPECT_EQ(qm::utf8_prefix("abc", 0), "");
}

}  // namespace
