// xterm's Meta-sends-Escape mode. A stock xterm sends Alt-letter as one
// 8-bit character; in this mode it sends ESC and the letter, which the key
// decoder reads as Alt-letter. Saved and set at start and when the shell
// comes back from a program, put back as it was at every way out and
// before running a program.
#pragma once

namespace qm {

// Whether the terminal is xterm itself, which takes the mode: an xterm
// entry (`term`) and $XTERM_VERSION (`xterm_version`), which xterm sets for
// the programs it runs. Other terminals that name themselves after xterm
// (xterm-kitty, or xterm-256color elsewhere) set no such variable.
bool xterm_itself(const char* term, const char* xterm_version);

// Saves the terminal's setting, then sets the mode.
inline constexpr const char* kMetaEscapeOn = "\033[?1036s\033[?1036h";
// Puts the saved setting back.
inline constexpr const char* kMetaEscapeRestore = "\033[?1036r";

}  // namespace qm
