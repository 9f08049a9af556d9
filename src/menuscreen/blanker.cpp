// The screen blanker: a black screen with a wandering text until a key.
#include "menuscreen/blanker.h"

#include "core/shell.h"
#include "widgets/dialogs.h"

namespace qm {

void blankscreen(Shell& shell) {
  Console& console = shell.console;
  Screen& screen = console.screen;
  const int cursor_row = screen.cursor_row, cursor_column = screen.cursor_column;
  const int handle = screen.save_region(kWholeScreen);

  console.set_colours("w/n", shell.settings.menubarcolor, "n");
  screen.clear();
  blankwait(console, "press any key to continue", shell.run.mouseactive);

  console.set_colours(shell.settings.menucolor, shell.settings.menubarcolor,
                      shell.settings.bordercolor);
  screen.restore_region(handle);
  screen.position(cursor_row, cursor_column);
}

}  // namespace qm
