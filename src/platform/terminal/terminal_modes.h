// The terminal's private modes the shell switches off or sets, sent only
// where the terminal has them: where its entry says so, or to xterm and
// tmux themselves, which have them all. A terminal that lacks a mode may
// log each one it is sent, and no program can have left it on there.
#pragma once

#include <string>

#include "platform/terminal/terminfo/terminal_capabilities.h"

namespace qm {

struct PrivateModes {
  bool keypad = false;           // application cursor keys (?1) and keypad (ESC =): smkx
  bool mouse = false;            // mouse reporting ?1000, ?1002, ?1003, SGR form ?1006: kmous
  bool bracketed_paste = false;  // ?2004: BE
  bool meta_escape = false;      // xterm's Meta-sends-Escape ?1036: xterm alone
};

// The modes of the terminal of `entry`; `term`, `xterm_version` and `tmux`
// are $TERM, $XTERM_VERSION (which xterm sets for its programs) and $TMUX.
PrivateModes private_modes(const TerminalCapabilities& entry, const char* term,
                           const char* xterm_version, const char* tmux);

// Every mode a program run from the menus may leave on, switched off in
// one sequence: CSI ? 1;1000;1002;1003;1006;2004 l and ESC > where the
// terminal has them all. Empty where it has none.
std::string modes_off(const PrivateModes& modes);

}  // namespace qm
