#include "startup/runcycle.h"

#include "config/colours.h"
#include "config/configreader.h"
#include "menuscreen/screenframe.h"
#include "mouse/mouse.h"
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

  std::string work = run.commandline;
  if (!run.editmode && work.find("/edit") != std::string::npos) run.editmode = true;
  run.configfilename = optionvalue(work, "/c");
  if (run.configfilename.empty()) run.configfilename = "config.mnu";
  work = run.commandline;
  run.menufilename = optionvalue(work, "/m");
  if (run.menufilename.empty()) run.menufilename = "quilmoor.mnu";

  run.accessdenied = false;
  drawreadingbox(shell);
  shell.linesread = 0;
  readconfigfile(shell.console, st, shell.linesread, run.configfilename);

  st.topbartext = storedbanner();
  unscramblebanner(st.topbartext);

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

int runcycle(Shell& shell) {
  loadrunfiles(shell);
  paintscreenframe(shell);
  shell.run.barsdrawn = true;

  // Placeholder until the navigation loop exists: one key, then leave.
  shell.console.waitkey();
  quit(shell, 1);
}

}  // namespace qm
