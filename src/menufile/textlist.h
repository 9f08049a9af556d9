// An ordered list of texts counted from 1: the menu table and the option
// lists are text lists.
#pragma once

#include <string>
#include <vector>

namespace qm {

class TextList {
 public:
  void append(const std::string& text) { lines_.push_back(text); }
  // A copy of the element at `position`; 0 yields an empty text, a position
  // past the last element is an internal error.
  std::string fetch(int position) const;
  int count() const { return static_cast<int>(lines_.size()); }
  void clear() { lines_.clear(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace qm
