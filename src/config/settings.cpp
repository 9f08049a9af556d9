/*
 * Fills the settings record with defaults and joins separate colour codes into fore/back settings.
 * set_defaults comes before the values of the configuration file and derive_colours after them,
 * since the joined settings must reflect the final codes.
 */
#include "config/settings.h"

#include "config/colours.h"

namespace qm {

void set_defaults(Settings& s, bool colour) {
  // Clears whatever an earlier read left, including the passwords and the utf8 flag, which no line
  // below sets.
  s = Settings{};
  s.savescreentime = 300;
  s.usedosvideo = false;
  s.exitclear = false;
  s.forcedate = false;
  s.usemouse = false;
  s.mousespeed2 = 1;
  s.mousespeed = 64;
  s.screentextchar = "\xB0";  // light shade
  // Passwords empty; topbartext empty too: start-up puts the banner there.
  s.autotempbat = "mnutemp.bat";
  s.autobatname = "qmoor.bat";
  s.editor = "edlin.com";
  s.autoreturn = true;
  s.frametype = "single";
  if (colour) {
    s.menubarforecolor = "lbl";
    s.menubarbackcolor = "w";
    s.screenforecolor = "lgy";
    s.screenbackcolor = "b";
    s.menuforecolor = "gr+";
    s.menubackcolor = "bg";
    s.boxframecolor = "lm";
    s.boxbackcolor = "bg";
    s.topbarcolor = s.bottombarcolor = s.bordercolor = "bg";
  } else {
    s.menubarforecolor = "n";
    s.menubarbackcolor = "w";
    s.screenforecolor = "w";
    s.screenbackcolor = "n";
    s.menuforecolor = "w";
    s.menubackcolor = "n";
    s.boxframecolor = "w";
    s.boxbackcolor = "n";
    s.topbarcolor = s.bottombarcolor = s.bordercolor = "w";
  }
  // Gives a usable menu bar colour before any file is read, "lbl/w" on a colour display.
  s.menubarcolor = s.menubarforecolor + "/" + s.menubarbackcolor;
}

std::string bar_colours(const std::string& code) { return (dark_code(code) ? "w+/" : "n/") + code; }

// Runs once per configuration read: the bar fields hold plain codes before
// and colour settings after.
void derive_colours(Settings& s) {
  s.menubarcolor = s.menubarforecolor + "/" + s.menubarbackcolor;
  s.screencolor = s.screenforecolor + "/" + s.screenbackcolor;
  s.menucolor = s.menuforecolor + "/" + s.menubackcolor;
  s.boxcolor = s.boxframecolor + "/" + s.boxbackcolor;
  // The field is both source and result: a second run would turn "n/bg" into "n/n/bg". bordercolor
  // stays a plain code.
  s.topbarcolor = bar_colours(s.topbarcolor);
  s.bottombarcolor = bar_colours(s.bottombarcolor);
}

}  // namespace qm
