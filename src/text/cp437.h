// Code page 437: the Unicode character of every byte as the PC shows it,
// and the way back.
#pragma once

#include <cstdint>

namespace qm {

// Code point shown for a byte; 0x00 shows as a blank.
char32_t cp437_unicode(uint8_t byte);

// The byte that shows code point `cp`, or -1 when none does.
int cp437_from_unicode(char32_t cp);

}  // namespace qm
