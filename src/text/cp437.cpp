// The way back from a code point to the byte of code page 437 that shows it.
#include "text/cp437.h"

namespace qm {

int cp437_from_unicode(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  if (cp > 0xFFFF) return -1;
  const char16_t c = static_cast<char16_t>(cp);
  for (int b = 0; b < 32; ++b)
    if (kCp437Low[b] == c && b != 0) return b;
  for (int b = 0; b < 129; ++b)
    if (kCp437High[b] == c) return 0x7F + b;
  return -1;
}

}  // namespace qm
