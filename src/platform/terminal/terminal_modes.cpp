/*
 * Works out from the terminal's entry and the environment values passed in which private modes it
 * has, then turns that record into the bytes that switch them off.
 */
#include "platform/terminal/terminal_modes.h"

#include "platform/terminal/input/xterm_meta_mode.h"

namespace qm {

PrivateModes private_modes(const TerminalCapabilities& entry, const char* term,
                           const char* xterm_version, const char* tmux) {
  // Inside tmux the terminal is tmux, whatever name and variables it
  // passes on from the xterm it runs in.
  const bool multiplexer = tmux != nullptr && *tmux != '\0';
  const bool xterm = !multiplexer && xterm_itself(term, xterm_version);
  const bool all = xterm || multiplexer;
  PrivateModes m;
  m.keypad = all || entry.has(TerminalString::Smkx);
  m.mouse = all || entry.has(TerminalString::Kmous);
  m.bracketed_paste = all || entry.has(TerminalString::Be);
  m.meta_escape = xterm;
  return m;
}

// meta_escape adds nothing here: modes_reset in the platform appends its restore sequence after
// these bytes.
std::string modes_off(const PrivateModes& modes) {
  std::string numbers;
  auto add = [&](const char* n) {
    if (!numbers.empty()) numbers += ';';
    numbers += n;
  };
  if (modes.keypad) add("1");
  if (modes.mouse)
    for (const char* n : {"1000", "1002", "1003", "1006"}) add(n);
  if (modes.bracketed_paste) add("2004");
  std::string out;
  // Without numbers no bare CSI ? l goes out; keypad alone gives ESC [ ? 1 l, then ESC >.
  if (!numbers.empty()) out = "\033[?" + numbers + "l";
  if (modes.keypad) out += "\033>";
  return out;
}

}  // namespace qm
