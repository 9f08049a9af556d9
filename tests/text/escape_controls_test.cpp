#include "text/escape_controls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapeControls, WritesEveryControlInOctal) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"quilmoor.mnu", "quilmoor.mnu"},
      {"", ""},
      // A cursor report request, in 7-bit and in 8-bit form.
      {"a\x1b[6nb", "a\\033[6nb"},
      {"a\x9b"
       "6n",
       "a\\2336n"},
      // C1 controls as UTF-8 characters, U+0080 and U+009B.
      {"\xc2\x80\xc2\x9b", "\\302\\200\\302\\233"},
      {std::string("n\0l", 3), "n\\000l"},
      {"tab\there\r\n", "tab\\011here\\015\\012"},
      {"del\x7f", "del\\177"},
      {"bell\a", "bell\\007"},
      // Printable text stays: ASCII, backslashes of DOS names, UTF-8.
      {"c:\\menus\\work.mnu", "c:\\menus\\work.mnu"},
      {"caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x99\x82"},
      {"\xc2\xa0\xc5\x9b", "\xc2\xa0\xc5\x9b"},  // U+00A0, and U+015B with 0x9B inside
      // Bytes of another character set: 0xA0 and above stay, 0x80 to 0x9F are C1.
      {"\x82t\xe9", "\\202t\xe9"},
      // A character cut short: its lead byte stays, a lone continuation is C1.
      {"\xe2\x9b", "\xe2\\233"},
      {"end\xc2", "end\xc2"},
  };
  for (const Case& c : cases) EXPECT_EQ(qm::escape_controls(c.text), c.shown) << c.shown;
}

}  // namespace
