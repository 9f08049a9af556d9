/*
 * Turns a text file of key=value lines into the settings record. The defaults of the display kind
 * go in first, then each line is normalised, split at its first equals sign and handed to a chain
 * of key comparisons, which stores the value through a small setter for its kind. Colour codes are
 * joined into fore/back settings after the last line, so the order of the colour lines does not
 * matter.
 */
#include "config/configreader.h"

#include <cstddef>
#include <cstdint>

#include "config/colours.h"
#include "console/console.h"
#include "console/internalerror.h"
#include "console/text.h"

namespace qm {

namespace {

bool isblank(char ch) { return ch == ' ' || ch == '\t'; }

std::string cut(const std::string& text, std::size_t width) { return text.substr(0, width); }

// Digits only, or empty (0), within 0..most. Anything else, a number too
// big for its field included, leaves the field alone.
template <typename T>
void setnumber(T& field, const std::string& value, int64_t most) {
  int64_t n = 0;
  for (char ch : value) {
    if (ch < '0' || ch > '9') return;
    n = n * 10 + (ch - '0');
    // Testing after each digit keeps n far below the 64-bit limit however long the value is. For
    // mousespeed, 32768 returns here and the old speed stays.
    if (n > most) return;
  }
  field = static_cast<T>(n);
}

// A "y" flag only switches on.
void setflag(bool& field, const std::string& value) {
  if (!value.empty() && value[0] == 'y') field = true;
}

// Colour names need at least 2 characters; an unknown name gives "".
void setcolour(std::string& field, const std::string& value) {
  // The word "blue" is stored as "b", but the code "b" itself is too short to be taken.
  if (value.size() >= 2) field = cut(colourcode(value), 20);
}

void setname(std::string& field, const std::string& value) {
  if (value.size() >= 2) field = cut(value, 40);
}

void apply(Settings& s, const std::string& key, const std::string& value) {
  // Keys are compared whole, and one that matches nothing falls through without any effect.
  if (key == "savescreentime") setnumber(s.savescreentime, value, INT32_MAX);
  else if (key == "usedosvideo") setflag(s.usedosvideo, value);
  else if (key == "exitclear") setflag(s.exitclear, value);
  else if (key == "forcedate") setflag(s.forcedate, value);
  else if (key == "usemouse") setflag(s.usemouse, value);
  else if (key == "mousespeed2") setnumber(s.mousespeed2, value, INT16_MAX);
  else if (key == "mousespeed") setnumber(s.mousespeed, value, INT16_MAX);
  else if (key == "screentextchar") {
    // A longer text needs angle brackets, which are not stored: "<ab>" gives "ab". A bare "ab" or
    // an empty "<>" leaves the field alone.
    if (value.size() == 1) s.screentextchar = value;
    else if (value.size() >= 3 && value.front() == '<' && value.back() == '>')
      s.screentextchar = cut(value.substr(1, value.size() - 2), 255);
  }
  else if (key == "menubarforecolor") setcolour(s.menubarforecolor, value);
  else if (key == "menubarbackcolor") setcolour(s.menubarbackcolor, value);
  else if (key == "screenforecolor") setcolour(s.screenforecolor, value);
  else if (key == "screenbackcolor") setcolour(s.screenbackcolor, value);
  else if (key == "editpassword") s.editpassword = cut(value, 10);
  else if (key == "exitpassword") s.exitpassword = cut(value, 10);
  else if (key == "menuforecolor") setcolour(s.menuforecolor, value);
  else if (key == "menubackcolor") setcolour(s.menubackcolor, value);
  else if (key == "boxframecolor") setcolour(s.boxframecolor, value);
  else if (key == "boxbackcolor") setcolour(s.boxbackcolor, value);
  else if (key == "topbarcolor") setcolour(s.topbarcolor, value);
  else if (key == "bottombarcolor") setcolour(s.bottombarcolor, value);
  else if (key == "bordercolor") setcolour(s.bordercolor, value);
  else if (key == "topbartext") s.topbartext = cut(value, 60);
  else if (key == "autotempbat") setname(s.autotempbat, value);
  else if (key == "autobatname") setname(s.autobatname, value);
  else if (key == "editor") setname(s.editor, value);
  else if (key == "autoreturn") s.autoreturn = !value.empty() && value[0] == 'y';
  else if (key == "frametype") {
    if (value == "double" || value == "single" || value == "panel" || value == "none")
      s.frametype = value;
  }
}

// Closes the file on every way out, the error of a bad line included.
struct OpenFile {
  TextFiles& files;
  int handle;
  ~OpenFile() {
    // A handle of 0 or less means that no file was opened, so there is nothing to close.
    if (handle > 0) files.close(handle);
  }
};

}  // namespace

void readconfigfile(Console& console, Settings& settings, int& linesread,
                    const std::string& filename, Names names) {
  // Comes before the open, so a missing file or an absent key leaves the default standing.
  setdefaults(settings, console.colourdisplay());
  OpenFile file{console.files, console.files.openread(filename, names)};
  int lineno = 0;
  std::string line;
  while (file.handle > 0 && !console.files.eof(file.handle)) {
    // This count belongs to the caller and runs on from its value at entry, while lineno starts at
    // 0 here and serves the error message. It goes up before the read, so a failed read is still
    // counted.
    ++linesread;
    console.screen.position(11, 46);
    console.screen.writenumber(linesread, 3);
    console.progress();
    if (!console.files.readline(file.handle, line)) break;
    ++lineno;

    // A line with "text" in it keeps its case and blanks; others lose both.
    if (lowercase(line).find("text") == std::string::npos) line = squeeze(line);
    std::size_t first = 0;
    while (first < line.size() && isblank(line[first])) ++first;
    // A first letter c, in either case, marks a line to skip, so a key beginning with c could
    // never reach apply.
    if (first == line.size() || smallletter(line[first]) == 'c') continue;

    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
      fatal("error in configuration file " + filename + " at line " + std::to_string(lineno), lineno);
    // The key is squeezed again because a line containing "text" was left as written: "TopBarText
    // = My Menu" gives the key topbartext and the value "My Menu".
    apply(settings, squeeze(line.substr(0, eq)), trim(line.substr(eq + 1)));
  }
  derivecolours(settings);
}

}  // namespace qm
