// Small text helpers shared by the readers: letters made lower case, blanks
// squeezed out, and trimming (leading blanks and tabs, trailing blanks).
#pragma once

#include <string>
#include <string_view>

namespace qm {

// "A" to "Z" made lower case; every other character as it is.
constexpr char lowercase_letter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text with "A" to "Z" made lower case.
std::string lowercase(std::string_view text);
// The text made lower case, with every blank and tab removed.
std::string squeeze(std::string_view text);
// Leading blanks and tabs and trailing blanks removed; a trailing tab stays.
std::string trim(std::string_view text);
// The same into `out`, reusing its storage.
void trim_into(std::string_view text, std::string& out);
// The same as a view into `text`.
std::string_view trimmed(std::string_view text);
// Whether `text` holds `lowercase_word` (given in lower case) in any case.
bool contains_any_case(std::string_view text, std::string_view lowercase_word);

}  // namespace qm
