/*
 * Folds, squeezes, trims and searches text byte by byte, changing only the ASCII letters, so bytes
 * of other characters pass through as they are.
 */
#include "text/text.h"

namespace qm {

std::string lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowercase_letter(c);
  return out;
}

std::string squeeze(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t') out += lowercase_letter(c);
  return out;
}

std::string_view trimmed(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
  // Stopping at `from` keeps a text of blanks from being trimmed past its start; it gives an empty
  // view.
  std::size_t to = text.size();
  while (to > from && text[to - 1] == ' ') --to;
  return text.substr(from, to - from);
}

void trim_into(std::string_view text, std::string& out) { out.assign(trimmed(text)); }

bool contains_any_case(std::string_view text, std::string_view lowercase_word) {
  if (lowercase_word.empty()) return true;
  // Adding on the left avoids a subtraction that would wrap round when the word is longer than the
  // text. Only `text` is folded, so a capital in the word never matches.
  for (std::size_t at = 0; at + lowercase_word.size() <= text.size(); ++at) {
    std::size_t n = 0;
    while (n < lowercase_word.size() && lowercase_letter(text[at + n]) == lowercase_word[n]) ++n;
    if (n == lowercase_word.size()) return true;
  }
  return false;
}

std::string trim(std::string_view text) {
  std::string out;
  trim_into(text, out);
  return out;
}

}  // namespace qm
