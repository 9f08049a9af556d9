// An ordered list of texts counted from 1: the menu table and the option
// lists are text lists. The texts are kept end to end in one buffer, so a
// list of a thousand lines costs a few allocations, not a thousand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TextList {
 public:
  void append(std::string_view text) {
    text_.append(text);
    ends_.push_back(static_cast<uint32_t>(text_.size()));
  }
  // One element made of two texts end to end.
  void append(std::string_view head, std::string_view tail) {
    text_.append(head).append(tail);
    ends_.push_back(static_cast<uint32_t>(text_.size()));
  }
  // The element at `position`; 0 yields an empty text, a position past the
  // last element is an internal error. A view stays valid until the next
  // append or clear.
  std::string_view view(int position) const;
  std::string fetch(int position) const { return std::string(view(position)); }
  int count() const { return static_cast<int>(ends_.size()); }
  // Empties the list, keeping its storage.
  void clear() {
    text_.clear();
    ends_.clear();
  }

 private:
  std::string text_;
  std::vector<uint32_t> ends_;
};

}  // namespace qm
