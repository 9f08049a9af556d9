/*
 * Packs the command tail into one lower-case string of at most 255 characters and cuts switch
 * values out of it.
 */
#include "startup/command_line.h"

namespace qm {

std::string build_command_line(const std::string& tail) {
  std::string out;
  for (char c : tail) {
    if (c == ' ' || c == '\t') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (out.size() > 255) out.resize(255);
  return out;
}

std::string optionvalue(std::string& text, const std::string& option) {
  const std::size_t at = text.find(option);
  if (at == std::string::npos || text.size() < 3) {
    text.clear();
    return {};
  }
  // With "/ma.mnu/cb.mnu" and "/m", `text` itself ends as "a.mnu", so finding "/c" needs a fresh
  // copy.
  text.erase(0, at + option.size());
  const std::size_t slash = text.find('/');
  if (slash != std::string::npos) text.resize(slash);
  return text;
}

}  // namespace qm
