// xterm's Meta-sends-Escape mode. A stock xterm sends Alt-letter as one
// 8-bit character; in this mode it sends ESC and the letter, which the key
// decoder reads as Alt-letter. Saved and set at start and when the shell
// comes back from a program, put back as it was at every way out and
// before running a program.
#pragma once

namespace qm {

// Whether the terminal of this terminfo name takes the mode (the xterm family).
bool xterm_meta(const char* term);

// Saves the terminal's setting, then sets the mode.
inline constexpr const char* kMetaEscapeOn = "\033[?1036s\033[?1036h";
// Puts the saved setting back.
inline constexpr const char* kMetaEscapeRestore = "\033[?1036r";

}  // namespace qm
