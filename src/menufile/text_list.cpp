/*
 * Cuts one text out of the shared buffer, from the previous element's end to its own, so the
 * second of "ab", "cde" is characters 2 to 4.
 */
#include "menufile/text_list.h"

#include "errors/internal_error.h"

namespace qm {

std::string_view TextList::view(int position) const {
  if (position == 0) return {};
  if (position < 0 || position > count()) internal_error(errtext::kListEnd);
  const auto i = static_cast<std::size_t>(position - 1);
  const uint32_t from = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(from, ends_[i] - from);
}

}  // namespace qm
