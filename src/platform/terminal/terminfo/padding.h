// Delays in terminfo strings ("$<5>", "$<2*/>") turned into the bytes the
// terminfo library's tputs sends for them: pad characters at the line's
// speed, or nothing.
#pragma once

#include <string>

namespace qm {

// The longest delay padded, in milliseconds: a longer one pads this much.
// No real terminal needs more, and a string with a longer one in every
// update would send a flood of pad characters down a fast line.
constexpr long kMaxDelay = 1000;

struct PaddingRules {
  bool xon = false;               // flow control: no delay is padded
  bool no_padding = false;        // NCURSES_NO_PADDING set: only mandatory ones are
  bool no_pad_character = false;  // npc: the library waits instead, sending nothing
  int pad_baud = -1;              // pb: pad only at this speed or faster (-1 absent)
  char pad_character = '\0';      // the first byte of `pad`, else NUL
  long baud = 0;                  // the line's speed in bits per second
};

// True when `s` holds a delay to be looked at.
bool has_delay(const char* s);

// Appends `s` with its delays as tputs sends them; `always` for the bell
// and the flash, which tputs pads at any speed.
void append_padded(const char* s, const PaddingRules& rules, bool always, std::string& out);

// The speed the terminal on `fd` is set to, 0 when it is no terminal.
long line_speed(int fd);

}  // namespace qm
