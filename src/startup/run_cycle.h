// One run cycle: read both files, draw the screen, run the menus and act on
// their result.
#pragma once

namespace qm {

struct Shell;

// Steps up to the painted screen frame: file names from the command line,
// the reading box, the configuration file, the banner, the output path, the
// mouse, the menu file, the bar attributes. Refusals raise FatalError.
void load_run_files(Shell& shell);
// Draws the "Reading Menu Files" box.
void draw_reading_box(Shell& shell);

// Returns when the menus ask for another cycle; choosing an option or
// leaving ends the program through `quit`.
void runcycle(Shell& shell);

}  // namespace qm
