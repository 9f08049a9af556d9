// The light-bar choice among the prompts of a prompt list.
#include "widgets/choose_prompt.h"

#include "console/console.h"
#include "console/prompt_list.h"

namespace qm {

namespace {

void drawprompt(Console& console, const Prompt& p, uint8_t attr) {
  Screen& screen = console.screen;
  const uint8_t standard = screen.standard;
  screen.standard = attr;
  screen.writeat(p.row, p.col, p.text);
  screen.standard = standard;
}

// The first character of the text after its leading blanks, or 0.
char firstcharacter(const std::string& text) {
  const std::size_t at = text.find_first_not_of(' ');
  return at == std::string::npos ? '\0' : text[at];
}

// The number of the first prompt that begins with `c` in either case, or 0.
int promptfor(const PromptList& prompts, uint16_t c) {
  const unsigned wanted = c & ~0x20u;
  for (int n = 1; n <= prompts.count(); ++n) {
    const auto first = static_cast<unsigned char>(firstcharacter(prompts.at(n).text));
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
  drawprompt(console, prompts.at(current), console.screen.enhanced);

  const auto moveto = [&](int n) {
    if (n == current) return;
    drawprompt(console, prompts.at(current), console.screen.standard);
    current = n;
    drawprompt(console, prompts.at(current), console.screen.enhanced);
  };

  for (;;) {
    // The cursor on the current prompt, for a screen reader that follows it.
    console.screen.position(prompts.at(current).row, prompts.at(current).col);
    const uint16_t k = console.waitkey();
    if (k == key::kDown || k == key::kRight) {
      moveto(current == count ? 1 : current + 1);
    } else if (k == key::kUp || k == key::kLeft) {
      moveto(current == 1 ? count : current - 1);
    } else if (k == key::kHome) {
      moveto(1);
    } else if (k == key::kEnd) {
      moveto(count);
    } else if (k == key::kEnter) {
      choice = current;
      break;
    } else if (k == key::kEsc) {
      choice = 0;
      break;
    } else if (k < 255) {
      const int n = promptfor(prompts, k);
      if (n != 0) {
        moveto(n);
        choice = n;
        break;
      }
    }
  }
  if (!keep) prompts.clear();
}

}  // namespace qm
