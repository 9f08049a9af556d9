// A text list's texts in order, to compare whole lists in tests.
#pragma once

#include <string>
#include <vector>

#include "menufile/text_list.h"

namespace qmtest {

inline std::vector<std::string> list_lines(const qm::TextList& list) {
  std::vector<std::string> out;
  for (int position = 1; position <= list.count(); ++position) out.push_back(list.fetch(position));
  return out;
}

}  // namespace qmtest
