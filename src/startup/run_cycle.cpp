#include "startup/run_cycle.h"

#include "accessories/date_time.h"
#include "config/colours.h"
#include "config/config_reader.h"
#include "core/exit.h"
#include "core/shell.h"
#include "errors/internal_error.h"
#include "menuscreen/navigation.h"
#include "mouse/mouse.h"
#include "runoption/batch_writer.h"
#include "runoption/password.h"
#include "startup/banner.h"
#include "startup/command_line.h"
#include "widgets/screen_frame.h"

namespace qm {

namespace {

// What the error output adds when the menu file cannot be opened, as at a
// first start in a folder without one: where the shell looked, and where
// to begin.
// The examples are looked for where this build installs them, then where the
// package puts them.
std::string first_menu_note(FileSystem& files) {
  std::string examples = QUILLMOOR_EXAMPLES;
  for (const char* place : {QUILLMOOR_EXAMPLES, "/usr/share/doc/quillmoor/examples"}) {
    const auto facts = files.stat(place);
    if (facts && facts->kind == FileKind::Directory) {
      examples = place;
      break;
    }
  }
  const std::string folder = files.current_folder();
  return (folder.empty() ? std::string() : "looked in " + folder + "; ") +
         "to begin, see man quilmoor.mnu, or copy the examples in " + examples +
         " to a folder of your own";
}

}  // namespace

void draw_reading_box(Shell& shell) {
  Console& c = shell.console;
  const uint8_t attribute = c.colour_display() ? 0x5F : 0x0F;
  c.screen.standard = attribute;
  c.screen.box(Rectangle{9, 30, 13, 53}, kSingleFrame, " ", attribute, attribute,
               kShadowRight | kShadowBottom);
  c.screen.write_at(10, 32, "Reading Menu Files");
  c.screen.write_at(11, 33, "Lines Read - ");
  c.start_progress();
}

void load_run_files(Shell& shell) {
  RunState& run = shell.run;
  Settings& st = shell.settings;

  std::string work = run.commandline;
  if (!run.editmode && work.find("/edit") != std::string::npos) run.editmode = true;
  run.names_as_given = run.option_names && run.commandline.empty();
  if (run.names_as_given) {
    run.configfilename = run.option_config;
    run.menufilename = run.option_menu;
  } else {
    run.configfilename = optionvalue(work, "/c");
    work = run.commandline;
    run.menufilename = optionvalue(work, "/m");
  }
  if (run.configfilename.empty()) run.configfilename = "config.mnu";
  if (run.menufilename.empty()) run.menufilename = "quilmoor.mnu";
  const Names names = run.names_as_given ? Names::AsGiven : Names::Dos;

  draw_reading_box(shell);
  shell.linesread = 0;
  read_config_file(shell.console, st, shell.linesread, run.configfilename, names);

  st.topbartext = stored_banner();
  unscramblebanner(st.topbartext);

  shell.console.screen.dos_video = st.usedosvideo;
  run.mouseactive = mousereset(shell.console) != 0 && st.usemouse;
  if (run.mouseactive) {
    mousehide(shell.console);
    mousethreshold(shell.console, st.mousespeed);
  }

  create_menu_table(shell.menus);
  try {
    load_menu_file(shell.console, shell.menus, shell.linesread, run.menufilename, names);
  } catch (const FatalError& e) {
    // Ended here, not thrown on: a second unwinding would cost a start in a
    // folder without a menu file as much as painting its error box.
    if (e.message == "unable to open menu file " + run.menufilename)
      fatalerror(shell, e.message, first_menu_note(shell.console.file_system));
    throw;
  }

  st.bottombarattr = colour_attribute(st.bottombarcolor);
  st.menubarattr = colour_attribute(st.menubarcolor);
}

namespace {

// The option's commands written to the temporary batch file, and, when it
// has some to run, told to the launcher. What was written ends here, before
// the end of the program unwinds past.
BatchOutcome write_commands(Shell& shell, int option) {
  std::string written;
  const BatchOutcome outcome = writebatch(shell, option, &written);
  shell.console.files.close_all();
  if (outcome == BatchOutcome::Run) shell.console.platform.tell_launcher(written);
  return outcome;
}

// The chosen option's commands go to the temporary batch file. A refused
// password brings the menus back, whether or not the option had anything to
// run before the refusal.
void runoption(Shell& shell, int option) {
  RunState& run = shell.run;
  if (!shell.settings.exitclear) run.keepscreen = true;
  shell.console.set_colours(shell.settings.bottombarcolor);
  shell.console.screen.write_at(24, 0, "working ...");
  switch (write_commands(shell, option)) {
    case BatchOutcome::Denied:
      run.keepscreen = false;
      accessdenied(shell.console);
      return;
    case BatchOutcome::NothingToRun: quit(shell, 1);
    case BatchOutcome::Run: quit(shell, 0);
  }
}

// The user leaves, after the exit password when there is one.
void leave_shell(Shell& shell) {
  const std::string& stored = shell.settings.exitpassword;
  if (!stored.empty()) {
    const PasswordEntry answer = ask_password(shell.console);
    std::string expected = stored;
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    if (fold_password(entry_in_file(answer, shell.settings.utf8)) != expected) {
      accessdenied(shell.console);
      return;
    }
  }
  quit(shell, 1);
}

}  // namespace

void runcycle(Shell& shell) {
  load_run_files(shell);
  paint_screen_frame(shell);
  shell.run.barsdrawn = true;
  // A clock that was never set reports 1980: ask for the date and time.
  if (shell.settings.forcedate && date_year(getdosdate(shell.console)) % 100 == 80) {
    shell.settings.forcedate = false;
    setdatetime(shell);
  }

  const NavigationResult result = navigate(shell);
  switch (result.end) {
    case NavigationEnd::NewCycle: return;
    case NavigationEnd::Option: return runoption(shell, result.element);
    case NavigationEnd::Leave: return leave_shell(shell);
  }
}

}  // namespace qm
