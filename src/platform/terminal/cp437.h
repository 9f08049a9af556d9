// Code page 437: the Unicode glyph of every byte as the PC shows it, the way
// back for typed characters, and plain stand-ins for terminals without
// Unicode.
#pragma once

#include <cstdint>

namespace qm {

// Code point shown for a byte; 0x00 shows as a blank.
char32_t cp437unicode(uint8_t byte);

// The byte that shows code point `cp`, or -1 when none does.
int cp437fromunicode(char32_t cp);

// What a terminal without Unicode shows: `linedrawing` is the character of
// the terminal's line-drawing set (the VT100 letters: 'l' top-left corner,
// 'q' horizontal line, 'a' stipple ...) or 0 when none fits; `ascii` is the
// plain stand-in.
struct Cp437Fallback {
  char ascii;
  char linedrawing;
};
Cp437Fallback cp437fallback(uint8_t byte);

}  // namespace qm
