// The frame of the menu screen: top bar with date and banner, the patterned
// body and the bottom bar, and the border colour.
#pragma once

namespace qm {

struct Shell;

// Bars only while the run state's `barsdrawn` is clear; body and border
// colour at every call.
void paint_screen_frame(Shell& shell);
// Writes `topbardate` at row 0, column 1 in the top-bar colour.
void rewrite_date(Shell& shell);
// The top-bar clock, run once a second by the option chooser: the time at
// row 0, column 71, and the date again when the day has changed. The cursor
// stays where it was; the standard colour is left at the menu colour.
void top_bar_clock(Shell& shell);

}  // namespace qm
