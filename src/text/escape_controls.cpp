/*
 * Makes text harmless to a terminal by rewriting control characters as octal escapes while other
 * bytes pass through unchanged. It walks the text once, using decode_utf8 to tell a C1 byte
 * standing alone from one inside a longer character.
 */
#include "text/escape_controls.h"

#include "text/utf8.h"

namespace qm {

namespace {

// Three digits in every case: ESC, 27, gives 0, 3, 3 and so \033.
void octal(std::string& out, unsigned char byte) {
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string escape_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      octal(out, byte);
      ++i;
      continue;
    }
    if (byte < 0x80) {
      out += text[i++];
      continue;
    }
    char32_t cp = 0;
    const int length = decode_utf8(text.substr(i), cp);
    if (length <= 0) {
      // No character here: a byte of another character set, or a C1 control.
      if (byte < 0xA0) octal(out, byte);
      else out += text[i];
      // One byte only, so the next is judged afresh: E2 9B at the end of the text keeps E2 and
      // writes 9B as \233.
      ++i;
      continue;
    }
    const auto size = static_cast<std::size_t>(length);
    if (cp < 0xA0) {
      // Each byte is escaped by itself: U+009B, stored as C2 9B, becomes \302\233.
      for (std::size_t k = 0; k < size; ++k) octal(out, static_cast<unsigned char>(text[i + k]));
    } else {
      out.append(text.substr(i, size));
    }
    i += size;
  }
  return out;
}

}  // namespace qm
