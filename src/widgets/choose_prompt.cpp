// The light-bar choice among the prompts of a prompt list.
#include "widgets/choose_prompt.h"

#include "console/console.h"
#include "console/prompt_list.h"

namespace qm {

namespace {

void draw_prompt(Console& console, const Prompt& p, uint8_t attribute) {
  Screen& screen = console.screen;
  const uint8_t standard = screen.standard;
  screen.standard = attribute;
  screen.write_at(p.row, p.col, p.text);
  screen.standard = standard;
}

// The first character of the text after its leading blanks, or 0.
char first_character(const std::string& text) {
  const std::size_t at = text.find_first_not_of(' ');
  return at == std::string::npos ? '\0' : text[at];
}

// The number of the first prompt that begins with `c` in either case, or 0.
int prompt_for(const PromptList& prompts, uint16_t c) {
  const unsigned wanted = c & ~0x20u;
  for (int n = 1; n <= prompts.count(); ++n) {
    const auto first = static_cast<unsigned char>(first_character(prompts.at(n).text));
    if (first != 0 && (first & ~0x20u) == wanted) return n;
  }
  return 0;
}

}  // namespace

void chooseprompt(Console& console, PromptList& prompts, bool keep, int& choice) {
  const int count = prompts.count();
  if (count == 0) {
    // Nothing to choose from.
    choice = 0;
    return;
  }
  int current = choice >= 1 && choice <= count ? choice : 1;
  draw_prompt(console, prompts.at(current), console.screen.enhanced);

  const auto move_to = [&](int n) {
    if (n == current) return;
    draw_prompt(console, prompts.at(current), console.screen.standard);
    current = n;
    draw_prompt(console, prompts.at(current), console.screen.enhanced);
  };

  for (;;) {
    // The cursor on the current prompt, for a screen reader that follows it.
    console.screen.position(prompts.at(current).row, prompts.at(current).col);
    const uint16_t k = console.wait_key();
    if (k == key::kDown || k == key::kRight) {
      move_to(current == count ? 1 : current + 1);
    } else if (k == key::kUp || k == key::kLeft) {
      move_to(current == 1 ? count : current - 1);
    } else if (k == key::kHome) {
      move_to(1);
    } else if (k == key::kEnd) {
      move_to(count);
    } else if (k == key::kEnter) {
      choice = current;
      break;
    } else if (k == key::kEsc) {
      choice = 0;
      break;
    } else if (k < 255) {
      const int n = prompt_for(prompts, k);
      if (n != 0) {
        move_to(n);
        choice = n;
        break;
      }
    }
  }
  if (!keep) prompts.clear();
}

}  // namespace qm
