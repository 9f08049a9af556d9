#include "core/exit.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/shell.h"
#include "errors/internal_error.h"

namespace qm {

namespace {

// Every file closed, the last screen made, and the platform told to end;
// `fatal` is a fatal error's message, empty for any other end.
// Views, not strings: the callers then hold nothing to destroy on the way
// to main.
[[noreturn]] void end_program(Shell& shell, int code, std::string_view fatal,
                              std::string_view note = {}) {
  Console& c = shell.console;
  c.files.close_all();
  const bool cleared = shell.run.screenready && !shell.run.keepscreen;
  if (cleared) {
    c.screen.standard = 0x07;
    c.screen.enhanced = 0x70;
    c.screen.border = 0x00;
    c.screen.clear();
    c.screen.position(1, 0);
  }
  c.cursor_on();
  c.platform.end(c.screen, Ending{cleared, fatal, note}, code);
  // The call through the interface is not known to end here; end never
  // returns, so nothing past it runs.
  std::abort();
}

}  // namespace

void quit(Shell& shell, int code) { end_program(shell, code, {}); }

void fatalerror(Shell& shell, const std::string& message, const std::string& note) {
  Console& c = shell.console;
  Screen& s = c.screen;
  try {
    c.files.close_all();
  } catch (const InternalError&) {
    // A write that fails while closing has nowhere further to go: the
    // error box below is already the end.
  }
  const std::string text = message.substr(0, 72);
  shell.run.screenready = false;
  s.standard = c.colour_display() ? 0x1E : 0x0F;
  s.clear();
  s.box(Rectangle{1, 1, 23, 78}, std::string(8, '\xB0'), "\xB0", s.standard, s.standard, 0);
  s.mark_background(Rectangle{1, 1, 23, 78});  // the pattern the error box stands on
  const int length = static_cast<int>(text.size());
  const int left = 38 - length / 2;
  s.box(Rectangle{9, left, 14, left + 4 + length}, kPanelFrame, " ", 0x08, 0x0E,
        kShadowRight | kShadowBottom);
  s.standard = 0x0E;
  s.write_at(11, left + 2, text);
  s.position(23, 79);
  s.standard = 0x07;
  s.border = 0x00;
  // The message also goes to the error output once the terminal is back.
  end_program(shell, 1, message, note);
}

}  // namespace qm
