// UTF-8 text and code page 437: strict decoding, the test whether a file's
// lines are to be read as UTF-8, and the conversions both ways.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Decodes the character at the start of `text` into `cp`. Gives its length
// (1 to 4), 0 when the bytes there are no character (a lone continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF), or -1 when they
// begin a character that `text` ends before.
int decode_utf8(std::string_view text, char32_t& cp);

// True when the lines, taken in order, are valid UTF-8 and hold at least one
// character beyond ASCII. A line of exactly `cut_length` bytes is one a
// reader cut there, so a character may go on into the next line.
bool read_as_utf8(const std::vector<std::string_view>& lines, std::size_t cut_length);

// Each character as its code page 437 byte, "?" where the code page has
// none; the bytes of a broken character become one "?" each.
std::string utf8_to_cp437(std::string_view text);

// Each code page 437 byte as the UTF-8 of the character it shows; ASCII
// stays as it is.
std::string cp437_to_utf8(std::string_view text);

// Appends the UTF-8 bytes of the character `cp` (at most U+10FFFF).
void append_utf8(std::string& out, char32_t cp);

// At most `count` characters of valid UTF-8 text.
std::string_view utf8_prefix(std::string_view text, std::size_t count);

}  // namespace qm
