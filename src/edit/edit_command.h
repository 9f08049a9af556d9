// Alt-E: editing the menu file or the configuration file with the
// configured editor, without leaving the shell.
#pragma once

namespace qm {

struct Shell;

// True when the editor was run or looked for: both files are then to be
// read again. False when nothing was done (no /edit, a refused password,
// Esc in the choice).
bool editcommand(Shell& shell);

}  // namespace qm
