/*
 * Cuts leading blanks and tabs but only trailing blanks; a text of blanks alone becomes empty.
 */
#include "menufile/menutable.h"

namespace qm {

std::string trim(const std::string& text) {
  std::size_t from = 0;
  while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
  std::size_t to = text.size();
  while (to > from && text[to - 1] == ' ') --to;
  return text.substr(from, to - from);
}

}  // namespace qm
