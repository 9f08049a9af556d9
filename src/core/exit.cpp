#include "core/exit.h"

#include "console/internalerror.h"
#include "core/shell.h"

namespace qm {

void quit(Shell& shell, int code) {
  Console& c = shell.console;
  c.files.closeall();
  const bool cleared = shell.run.screenready && !shell.run.keepscreen;
  if (cleared) {
    c.screen.standard = 0x07;
    c.screen.enhanced = 0x70;
    c.screen.border = 0x00;
    c.screen.clear();
    c.screen.position(1, 0);
  }
  c.cursoron();
  throw ProgramExit{code, cleared, {}};
}

void fatalerror(Shell& shell, const std::string& message) {
  Console& c = shell.console;
  Screen& s = c.screen;
  try {
    c.files.closeall();
  } catch (const InternalError&) {
    // A write that fails while closing has nowhere further to go: the
    // error box below is already the end.
  }
  const std::string text = message.substr(0, 72);
  shell.run.screenready = false;
  s.standard = c.colourdisplay() ? 0x1E : 0x0F;
  s.clear();
  s.box(Rect{1, 1, 23, 78}, std::string(8, '\xB0'), "\xB0", s.standard, s.standard, 0);
  const int len = static_cast<int>(text.size());
  const int left = 38 - len / 2;
  s.box(Rect{9, left, 14, left + 4 + len}, kPanelFrame, " ", 0x08, 0x0E,
        kShadowRight | kShadowBottom);
  s.standard = 0x0E;
  s.writeat(11, left + 2, text);
  s.position(23, 79);
  s.standard = 0x07;
  s.border = 0x00;
  try {
    quit(shell, 1);
  } catch (ProgramExit& e) {
    e.fatal = message;  // also written out once the terminal is given back
    throw;
  }
}

}  // namespace qm
