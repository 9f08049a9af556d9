// Screen pictures written in UTF-8 in a test, turned into the code page 437
// bytes the screen model holds.
#pragma once

#include <string>
#include <string_view>

#include "console/cp437.h"

namespace qmtest {

// Each character of `utf8` as its code page 437 byte; one without a byte
// is an error in the test and shows as '?'.
inline std::string cp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(length);
    const int byte = cp < 0x80 ? static_cast<int>(cp) : qm::cp437fromunicode(cp);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

}  // namespace qmtest
