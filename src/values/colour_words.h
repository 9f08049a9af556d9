// The vocabulary of the set-colours service: words of at most four
// characters, "n b g bg r rb gr w" for the colours 0 to 7, "+" bright and
// "*" blink in the foreground, "u", "u+", "i" and "x".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// The attribute of a colour setting fore/back (no "/": black background),
// or nothing when it holds a word the service does not know.
std::optional<uint8_t> colour_word_attribute(const std::string& setting);
// The border colour of a colour setting: its foreground colour.
std::optional<uint8_t> colour_word_border(const std::string& setting);

}  // namespace qm
