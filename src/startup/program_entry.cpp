#include "startup/program_entry.h"

#include "console/platform.h"
#include "core/exit.h"
#include "core/shell.h"
#include "errors/internal_error.h"
#include "startup/command_line.h"
#include "startup/posix_options.h"
#include "startup/run_cycle.h"

namespace qm {

namespace {

[[noreturn]] void run_all(Shell& shell) {
  // Ctrl-Break checking is off by construction: the terminal is in raw mode.
  shell.run.screenready = true;
  shell.run.keepscreen = false;
  shell.console.cursor_off();
  shell.run.barsdrawn = false;
  shell.run.topbardate = shell.console.today();
  for (;;) runcycle(shell);
}

int run(Shell& shell) {
  try {
    // The run-time error hook: internal errors of the services and fatal
    // input errors end in the fatal-error display.
    try {
      run_all(shell);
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

int program_entry(Console& console, const std::string& tail) {
  Shell shell(console);
  shell.run.commandline = build_command_line(tail);
  return run(shell);
}

int program_entry(Console& console, const StartOptions& options) {
  Shell shell(console);
  shell.run.commandline.clear();
  shell.run.option_names = true;
  shell.run.option_menu = options.menu;
  shell.run.option_config = options.config;
  shell.run.editmode = options.edit;
  return run(shell);
}

}  // namespace qm
