/*
 * Runs one pass of the menus: loadrunfiles reads the configuration and menu files into the shell,
 * the frame is painted, and the result of navigate is acted on. runoption and leaveshell end the
 * program through quit, or return -1 when a password is refused. The values runcycle returns are
 * negative, and each one means that another pass may follow, which reads both files again.
 */
#include "startup/runcycle.h"

#include "accessories/datetime.h"
#include "config/colours.h"
#include "config/configreader.h"
#include "menuscreen/dialogs.h"
#include "menuscreen/navigation.h"
#include "menuscreen/screenframe.h"
#include "mouse/mouse.h"
#include "runoption/batchwriter.h"
#include "runoption/password.h"
#include "startup/banner.h"
#include "startup/commandline.h"
#include "startup/exit.h"
#include "startup/shell.h"

namespace qm {

void drawreadingbox(Shell& shell) {
  Console& c = shell.console;
  const uint8_t attr = c.colourdisplay() ? 0x5F : 0x0F;
  c.screen.standard = attr;
  c.screen.box(Rect{9, 30, 13, 53}, "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3", " ", attr, attr,
               kShadowRight | kShadowBottom);
  c.screen.writeat(10, 32, "Reading Menu Files");
  c.screen.writeat(11, 33, "Lines Read - ");
  c.startprogress();
}

void loadrunfiles(Shell& shell) {
  RunState& run = shell.run;
  Settings& st = shell.settings;

  // optionvalue works on a copy, taken afresh before /m is looked up, so run.commandline stays
  // whole for this pass and the next.
  std::string work = run.commandline;
  if (!run.editmode && work.find("/edit") != std::string::npos) run.editmode = true;
  run.configfilename = optionvalue(work, "/c");
  if (run.configfilename.empty()) run.configfilename = "config.mnu";
  work = run.commandline;
  run.menufilename = optionvalue(work, "/m");
  if (run.menufilename.empty()) run.menufilename = "quilmoor.mnu";

  run.accessdenied = false;
  drawreadingbox(shell);
  // Reset once for both files, so the menu file goes on counting from where the configuration file
  // stopped.
  shell.linesread = 0;
  readconfigfile(shell.console, st, shell.linesread, run.configfilename);

  st.topbartext = storedbanner();
  unscramblebanner(st.topbartext);

  // From here on the settings just read are used: the video and mouse steps must come after
  // readconfigfile.
  shell.console.screen.dosvideo = st.usedosvideo != 0;
  run.mouseactive = mousereset(shell.console) != 0 && st.usemouse != 0;
  if (run.mouseactive) {
    mousehide(shell.console);
    mousethreshold(shell.console, st.mousespeed);
  }

  createmenutable(shell.menus);
  loadmenufile(shell.console, shell.menus, shell.linesread, run.menufilename);

  st.bottombarattr = specattr(st.bottombarcolor);
  st.menubarattr = specattr(st.menubarcolor);
}

namespace {

// Only shows the message. The flag run.accessdenied is separate, and runoption clears it itself.
void accessdenied(Shell& shell) { messagebox(shell.console, "Access Denied!", true, false, 0, 0x4F); }

// The chosen option's commands go to the temporary batch file.
int runoption(Shell& shell, int option) {
  RunState& run = shell.run;
  if (shell.settings.exitclear != 1) run.keepscreen = true;
  shell.console.setcolours(shell.settings.bottombarcolor);
  shell.console.screen.writeat(24, 0, "working ...");
  writebatch(shell, option);
  shell.console.files.closeall();
  // A refused password brings the menus back, whether or not the option
  // had anything to run before the refusal.
  if (run.accessdenied) {
    // All three are put back because the program goes on: keepscreen may have been set above for
    // an exit that no longer happens.
    run.accessdenied = false;
    run.nothingtorun = false;
    run.keepscreen = false;
    accessdenied(shell);
    return -1;
  }
  if (run.nothingtorun) {
    run.nothingtorun = false;
    quit(shell, 1);
  }
  quit(shell, 0);
}

// The user leaves, after the exit password when there is one.
int leaveshell(Shell& shell) {
  const std::string& stored = shell.settings.exitpassword;
  if (!stored.empty()) {
    std::string answer;
    getpassword(shell.console, answer, false, 10, true);
    // Trailing blanks of the stored password do not count. They are cut from a copy, which leaves
    // the setting as it was read.
    std::string expected = stored;
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    if (foldpassword(entryinfile(answer, shell.settings.utf8)) != expected) {
      accessdenied(shell);
      return -1;
    }
  }
  quit(shell, 1);
}

}  // namespace

int runcycle(Shell& shell) {
  loadrunfiles(shell);
  paintscreenframe(shell);
  shell.run.barsdrawn = true;
  // A clock that was never set reports 1980: ask for the date and time.
  if (shell.settings.forcedate != 0 && dateyear(getdosdate(shell.console)) % 100 == 80) {
    shell.settings.forcedate = 0;
    setdatetime(shell);
  }

  const int result = navigate(shell);
  // -2 asks for a new pass and must be tested before the rest, since every other negative result
  // means leaving. Zero is a valid option.
  if (result == -2) return -2;
  if (result >= 0) return runoption(shell, result);
  return leaveshell(shell);
}

}  // namespace qm
