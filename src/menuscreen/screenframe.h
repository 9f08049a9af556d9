// The frame of the menu screen: top bar with date and banner, the patterned
// body and the bottom bar, and the border colour.
#pragma once

namespace qm {

struct Shell;

// Bars only while the run state's `barsdrawn` is clear; body and border
// colour at every call.
void paintscreenframe(Shell& shell);
// Writes `topbardate` at row 0, column 1 in the top-bar colour.
void rewritedate(Shell& shell);

}  // namespace qm
