#include "startup/programentry.h"

#include "console/internalerror.h"
#include "console/platform.h"
#include "startup/commandline.h"
#include "startup/exit.h"
#include "startup/runcycle.h"
#include "startup/shell.h"

namespace qm {

namespace {

[[noreturn]] void runall(Shell& shell, const std::string& tail) {
  // Ctrl-Break checking is off by construction: the terminal is in raw mode.
  shell.run.screenready = true;
  shell.run.keepscreen = false;
  shell.console.cursoroff();
  shell.run.commandline = buildcommandline(tail);
  shell.run.barsdrawn = false;
  shell.run.topbardate = shell.console.today();
  for (;;) {
    if (runcycle(shell) > 0) quit(shell, 0);
  }
}

}  // namespace

int programentry(Console& console, const std::string& tail) {
  Shell shell(console);
  try {
    // The run-time error hook: internal errors of the services and fatal
    // input errors end in the fatal-error display.
    try {
      runall(shell, tail);
    } catch (const InternalError& e) {
      fatalerror(shell, "Error: " + e.text);
    } catch (const FatalError& e) {
      fatalerror(shell, e.message);
    }
  } catch (const ProgramExit& e) {
    console.platform.finish(console.screen, Ending{e.cleared, e.fatal});
    return e.code;
  }
}

}  // namespace qm
