/*
 * Lowercases text or strips blanks from it one char at a time, handing back a new string or
 * filling the caller's.
 */
#include "console/text.h"

namespace qm {

std::string lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = small_letter(c);
  return out;
}

std::string squeeze(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t') out += small_letter(c);
  return out;
}

void trim_into(std::string_view text, std::string& out) {
  std::size_t from = 0;
  while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
  // The search stops at `from`, so a text of blanks alone comes out empty; a tab at the end stays.
  std::size_t to = text.size();
  while (to > from && text[to - 1] == ' ') --to;
  out.assign(text.substr(from, to - from));
}

std::string trim(std::string_view text) {
  std::string out;
  trim_into(text, out);
  return out;
}

}  // namespace qm
