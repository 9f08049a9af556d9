// The option chooser: the option lines inside a menu box, the highlight bar,
// the option's message on the bottom bar, the keys and mouse that move the
// bar, and the idle services (the top-bar clock, the screen blanker).
#pragma once

#include <array>
#include <string>

#include "console/screen.h"
#include "menufile/menu_table.h"

namespace qm {

struct Shell;
class TextList;

// Shows `options` inside `inside` (the box's inside: first option row to
// last, left column to right column) with the bar on `current`, and moves
// the bar until a key it does not handle itself. That key (Enter for the
// left button, Esc for the right) is put back into the keyboard for the
// caller's poll. `current` is updated, and 0 after Esc. `messages` holds the
// options' messages, indexed by line number - 1. The window's first line is
// shell.menus.topline.
void chooseoption(Shell& shell, const TextList& options,
                  const std::array<std::string, kMaxOptions>& messages, const Rectangle& inside,
                  int& current);

// Whether the chooser ends its wait for this key with `n` options.
bool chooser_key(uint16_t key, int n);

}  // namespace qm
