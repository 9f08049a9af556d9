/*
 * Copies out one line by its position counted from 1; 0 is an empty text.
 */
#include "menufile/textlist.h"

#include "console/internalerror.h"

namespace qm {

std::string TextList::fetch(int position) const {
  if (position == 0) return {};
  if (position < 0 || position > count()) internalerror(errtext::kListEnd);
  return lines_[static_cast<std::size_t>(position - 1)];
}

}  // namespace qm
