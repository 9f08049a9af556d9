// The temporary batch file: the chosen option's commands and the closing
// line that starts the launcher again on the same two files.
#pragma once

#include <string>

namespace qm {

struct Shell;

// What the batch file holds for the launcher: commands to run, nothing to
// run (with autoreturn off and no B line), or nothing after a refused
// password.
enum class BatchOutcome { Run, NothingToRun, Denied };

// Writes the B lines that follow the O line at element `option` of the menu
// table, asking for its P passwords on the way, and the closing line. After
// a refused password the file is deleted. A file that cannot be created is
// fatal. `written`, when given, receives the bytes the file was given.
BatchOutcome writebatch(Shell& shell, int option, std::string* written = nullptr);

}  // namespace qm
