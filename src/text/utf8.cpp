/*
 * Converts between UTF-8, code points and code page 437, and judges whether a file's lines are
 * UTF-8. decode_utf8 is the strict reader that read_as_utf8 and utf8_to_cp437 step through text
 * with; its result tells a malformed character from one that merely stops early.
 */
#include "text/utf8.h"

#include <cstdint>

#include "text/cp437.h"

namespace qm {

namespace {

constexpr bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// Returns the length, 1 to 4, or 0 for a malformed character and -1 when the text ends inside one
// or is empty. E2 82 gives -1, but E2 41 gives 0. `cp` is meaningful only when the result is
// positive.
int decode_utf8(std::string_view text, char32_t& cp) {
  if (text.empty()) return -1;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  // The second byte's range rules out overlong forms (E0, F0), surrogates
  // (ED) and code points above U+10FFFF (F4).
  int length;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The shift leaves the payload bits of the lead byte: 1F, 0F or 07 for lengths 2, 3 and 4. C3 A9
  // starts with 3, and 3 * 64 + 29 hex gives E9.
  cp = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if (static_cast<std::size_t>(k) >= text.size()) return -1;
    const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(k)]);
    if (k == 1 ? (c < low || c > high) : !continuation(c)) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  return length;
}

// True needs valid UTF-8 and at least one character beyond ASCII; plain ASCII gives false. A line
// of exactly `cut_length` bytes may end inside a character, whose start is then carried to the
// next line.
bool read_as_utf8(const std::vector<std::string_view>& lines, std::size_t cut_length) {
  bool beyond_ascii = false;
  std::string carry;  // the start of a character cut off at a line's end
  std::string joined;
  for (const std::string_view line : lines) {
    // Most lines are ASCII throughout; this test of them vectorises.
    unsigned char high = 0;
    for (const char ch : line) high |= static_cast<unsigned char>(ch);
    // An ASCII line may not be skipped while a carry waits, because it fails to complete that
    // character and must make the answer false.
    if (high < 0x80 && carry.empty()) continue;
    std::string_view rest = line;
    if (!carry.empty()) {
      joined = carry;
      joined += line;
      rest = joined;
      carry.clear();
    }
    while (!rest.empty()) {
      std::size_t ascii = 0;
      while (ascii < rest.size() && static_cast<unsigned char>(rest[ascii]) < 0x80) ++ascii;
      rest.remove_prefix(ascii);
      if (rest.empty()) break;
      char32_t cp;
      const int n = decode_utf8(rest, cp);
      if (n == 0) return false;
      if (n < 0) {
        if (line.size() != cut_length) return false;
        carry.assign(rest);
        break;
      }
      if (cp >= 0x80) beyond_ascii = true;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  // A carry left after the last line is a character that was never completed.
  return carry.empty() && beyond_ascii;
}

std::string utf8_to_cp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t cp;
    const int n = decode_utf8(text, cp);
    if (n <= 0) {
      out += '?';
      // Only one byte is dropped, so reading resumes at the next possible lead byte.
      text.remove_prefix(1);
      continue;
    }
    // ASCII goes round the lookup to keep control codes: a tab stays 9, where cp437_from_unicode
    // would search for it among the displayed characters.
    const int byte = cp < 0x80 ? static_cast<int>(cp) : cp437_from_unicode(cp);
    out += byte < 0 ? '?' : static_cast<char>(byte);
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return out;
}

std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
      continue;
    }
    // Byte 82 hex shows U+00E9 and becomes C3 A9.
    const char32_t cp = cp437_unicode(b);  // all below U+10000
    if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Does not check `cp`, so the caller must pass a valid code point. U+20AC takes the three-byte
// branch and gives E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

std::string_view utf8_prefix(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size(); ++at) {
    // Continuation bytes are passed over before the count is tested, so the cut falls in front of
    // a lead byte. Two characters of "aéb" are three bytes.
    if (continuation(static_cast<unsigned char>(text[at]))) continue;
    if (characters == count) break;
    ++characters;
  }
  return text.substr(0, at);
}

}  // namespace qm
