// Prompts placed one by one at a row and column, numbered 1, 2, ... in the
// order of placing, cleared as a whole. The light-bar choice over them is
// made by the menu screen's chooseprompt.
#pragma once

#include <string>
#include <vector>

namespace qm {

class Console;

struct Prompt {
  int row = 0, col = 0;
  std::string text;
};

class PromptList {
 public:
  // Writes the text at row, col in the current colour and records it.
  void place(Console& console, int row, int col, const std::string& text);
  void clear() { prompts_.clear(); }
  int count() const { return static_cast<int>(prompts_.size()); }
  // Prompt number n, counted from 1; past the end is an internal error.
  const Prompt& at(int n) const;

 private:
  std::vector<Prompt> prompts_;
};

}  // namespace qm
