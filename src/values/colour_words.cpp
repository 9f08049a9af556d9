#include "values/colour_words.h"

#include "text/text.h"

#include <cctype>

namespace qm {

namespace {

constexpr int kInverse = -1;  // "i": not a colour number but a whole attribute

struct Word {
  int colour = 0;  // 0 to 15, or kInverse
  bool blink = false;
};

// The base word: the eight colours, "u" (blue, the underline colour) and
// the two that take no "+" or "*": "i" and "x".
bool base_colour(const std::string& base, int& colour, bool& modifiable) {
  static const char* const names[8] = {"n", "b", "g", "bg", "r", "rb", "gr", "w"};
  modifiable = true;
  for (int i = 0; i < 8; ++i)
    if (base == names[i]) {
      colour = i;
      return true;
    }
  if (base == "u") {
    colour = 1;
    return true;
  }
  modifiable = false;
  if (base == "i") {
    colour = kInverse;
    return true;
  }
  if (base == "x") {
    colour = 0;
    return true;
  }
  return false;
}

// One word of a colour setting: a base word and then "+" and "*", each at
// most once, in either order; "*" only in the foreground.
std::optional<Word> read_word(const std::string& w, bool foreground) {
  if (w.empty() || w.size() > 4) return std::nullopt;
  std::size_t end = w.size();
  bool plus = false, star = false;
  while (end > 0 && (w[end - 1] == '+' || w[end - 1] == '*')) {
    bool& seen = w[end - 1] == '+' ? plus : star;
    if (seen) return std::nullopt;
    seen = true;
    --end;
  }
  Word out;
  bool modifiable = false;
  if (!base_colour(w.substr(0, end), out.colour, modifiable)) return std::nullopt;
  if ((plus || star) && !modifiable) return std::nullopt;
  if (star && !foreground) return std::nullopt;
  if (plus && foreground) out.colour += 8;
  out.blink = star;
  return out;
}

}  // namespace

std::optional<uint8_t> colour_word_attribute(const std::string& setting) {
  const std::string s = squeeze(setting);
  const std::size_t slash = s.find('/');
  const auto fore = read_word(s.substr(0, slash), true);
  if (!fore) return std::nullopt;
  int back = 0;
  if (slash != std::string::npos) {
    const auto b = read_word(s.substr(slash + 1), false);
    if (!b) return std::nullopt;
    back = b->colour == kInverse ? 7 : b->colour;
  }
  if (fore->colour == kInverse) return static_cast<uint8_t>(0x70 | (back << 4));
  return static_cast<uint8_t>((back << 4) | fore->colour | (fore->blink ? 0x80 : 0));
}

std::optional<uint8_t> colour_word_border(const std::string& setting) {
  const std::string s = squeeze(setting);
  if (s.find('/') != std::string::npos) return std::nullopt;
  const auto w = read_word(s, true);
  if (!w) return std::nullopt;
  // Inverse is black on light grey: its foreground is black.
  return static_cast<uint8_t>(w->colour == kInverse ? 0 : w->colour);
}

}  // namespace qm
