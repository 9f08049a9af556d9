// The temporary batch file: the chosen option's commands and the closing
// line that starts the launcher again on the same two files.
#pragma once

namespace qm {

struct Shell;

// Writes the B lines that follow the O line at element `option` of the menu
// table, asking for its P passwords on the way, and the closing line. Sets
// the run state's `nothingtorun` and `accessdenied`; after a refused
// password the file is deleted. A file that cannot be created is fatal.
void writebatch(Shell& shell, int option);

}  // namespace qm
