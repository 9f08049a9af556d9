// Code page 437 on a terminal: the glyphs of the code page (shared with the
// readers) and plain stand-ins for terminals without Unicode.
#pragma once

#include <cstdint>

#include "text/cp437.h"

namespace qm {

// What a terminal without Unicode shows: `line_drawing` is the character of
// the terminal's line-drawing set (the VT100 letters: 'l' top-left corner,
// 'q' horizontal line, 'a' stipple ...) or 0 when none fits; `ascii` is the
// plain stand-in.
struct Cp437Fallback {
  char ascii;
  char line_drawing;
};
Cp437Fallback cp437_fallback(uint8_t byte);

}  // namespace qm
