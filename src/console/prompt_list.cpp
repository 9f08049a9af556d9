/*
 * Each prompt is drawn on the screen and then recorded, so its 1-based number is its place in the
 * vector plus one.
 */
#include "console/prompt_list.h"

#include "console/console.h"
#include "errors/internal_error.h"

namespace qm {

void PromptList::place(Console& console, int row, int col, const std::string& text) {
  console.screen.write_at(row, col, text);
  prompts_.push_back(Prompt{row, col, text});
}

const Prompt& PromptList::at(int n) const {
  if (n < 1 || n > count()) internal_error(errtext::kListEnd);
  return prompts_[static_cast<std::size_t>(n) - 1];
}

}  // namespace qm
