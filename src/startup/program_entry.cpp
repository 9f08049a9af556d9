#include "startup/program_entry.h"

#include "console/internal_error.h"
#include "console/platform.h"
#include "core/exit.h"
#include "core/shell.h"
#include "startup/command_line.h"
#include "startup/posix_options.h"
#include "startup/run_cycle.h"

namespace qm {

namespace {

[[noreturn]] void runall(Shell& shell) {
  // Ctrl-Break checking is off by construction: the terminal is in raw mode.
  shell.run.screenready = true;
  shell.run.keepscreen = false;
  shell.console.cursoroff();
  shell.run.barsdrawn = false;
  shell.run.topbardate = shell.console.today();
  for (;;) runcycle(shell);
}

int run(Shell& shell) {
  try {
    // The run-time error hook: internal errors of the services and fatal
    // input errors end in the fatal-error display.
    try {
      runall(shell);
    } catch (const InternalError& e) {
      fatalerror(shell, "Error: " + e.text);
    } catch (const FatalError& e) {
      fatalerror(shell, e.message, e.note);
    }
  } catch (const ProgramExit& e) {
    return e.code;  // the platform has finished already
  }
}

}  // namespace

int programentry(Console& console, const std::string& tail) {
  Shell shell(console);
  shell.run.commandline = buildcommandline(tail);
  return run(shell);
}

int programentry(Console& console, const StartOptions& options) {
  Shell shell(console);
  shell.run.commandline.clear();
  shell.run.optionnames = true;
  shell.run.optionmenu = options.menu;
  shell.run.optionconfig = options.config;
  shell.run.editmode = options.edit;
  return run(shell);
}

}  // namespace qm
