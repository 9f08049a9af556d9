// The settings record: one field per configuration key, named after the key,
// plus the colour settings and attributes derived from them.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

struct Settings {
  // Set from the configuration file, in the order the reader tests the keys.
  int32_t savescreentime = 300;
  // The yes/no flags: switched on by a value beginning with "y".
  bool usedosvideo = false;
  bool exitclear = false;
  bool forcedate = false;
  bool usemouse = false;
  int mousespeed2 = 1;
  int mousespeed = 64;
  std::string screentextchar;  // up to 255
  std::string menubarforecolor, menubarbackcolor;
  std::string screenforecolor, screenbackcolor;
  std::string editpassword, exitpassword;  // up to 10
  std::string menuforecolor, menubackcolor;
  std::string boxframecolor, boxbackcolor;
  std::string topbarcolor, bottombarcolor, bordercolor;  // up to 20
  std::string topbartext;                                // up to 60
  std::string autotempbat, autobatname, editor;          // up to 40
  bool autoreturn = true;
  std::string frametype;  // up to 6

  // Derived colour settings (fore/back).
  std::string menubarcolor, screencolor, menucolor, boxcolor;
  // topbarcolor and bottombarcolor above become colour settings too.

  // Attributes computed at start-up.
  uint8_t bottombarattr = 0;
  uint8_t menubarattr = 0;

  // The configuration file was read as UTF-8: its passwords are UTF-8.
  bool utf8 = false;
};

// Fills every field with the defaults of the display kind and sets
// `menubarcolor` from the default menu bar codes.
void set_defaults(Settings& s, bool colour);
// Fills the derived colour settings from the current codes.
void derive_colours(Settings& s);
// The bar rule: a dark background code gets bright white text, any other
// black ("w+/b", "n/bg").
std::string bar_colours(const std::string& code);

}  // namespace qm
