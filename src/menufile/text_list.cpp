#include "menufile/text_list.h"

#include "console/internal_error.h"

namespace qm {

std::string_view TextList::view(int position) const {
  if (position == 0) return {};
  if (position < 0 || position > count()) internalerror(errtext::kListEnd);
  const auto i = static_cast<std::size_t>(position - 1);
  const uint32_t from = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(from, ends_[i] - from);
}

std::vector<std::string> TextList::lines() const {
  std::vector<std::string> out;
  out.reserve(ends_.size());
  for (int i = 1; i <= count(); ++i) out.emplace_back(view(i));
  return out;
}

}  // namespace qm
