// The screen blanker: a black screen with a wandering text until a key.
#include "menuscreen/blanker.h"

#include "core/shell.h"
#include "widgets/dialogs.h"

namespace qm {

void blankscreen(Shell& shell) {
  Console& console = shell.console;
  Screen& screen = console.screen;
  const int cursorrow = screen.cursorrow, cursorcol = screen.cursorcol;
  const int handle = screen.saveregion(kWholeScreen);

  console.setcolours("w/n", shell.settings.menubarcolor, "n");
  screen.clear();
  blankwait(console, "press any key to continue");

  console.setcolours(shell.settings.menucolor, shell.settings.menubarcolor,
                     shell.settings.bordercolor);
  screen.restoreregion(handle);
  screen.position(cursorrow, cursorcol);
}

}  // namespace qm
