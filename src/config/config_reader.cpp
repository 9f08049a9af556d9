#include "config/config_reader.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "config/colours.h"
#include "console/colour_words.h"
#include "console/console.h"
#include "console/internal_error.h"
#include "console/text.h"
#include "console/text_lines.h"
#include "console/utf8.h"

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
  if (value.size() >= 2) field = cut(colourcode(value), 20);
}

// A value as written (`raw`) and as shown (`value`, in code page 437); they
// differ only in a UTF-8 file, where `raw` is cut by characters.
struct Value {
  const std::string& raw;
  const std::string& value;
  bool utf8;
  std::string cutraw(std::size_t width) const {
    return utf8 ? std::string(utf8prefix(raw, width)) : cut(raw, width);
  }
};

void setname(std::string& field, const Value& v) {
  if (v.value.size() >= 2) field = v.cutraw(40);
}

void apply(Settings& s, const std::string& key, const Value& v) {
  const std::string& value = v.value;
  if (key == "savescreentime") setnumber(s.savescreentime, value, INT32_MAX);
  else if (key == "usedosvideo") setflag(s.usedosvideo, value);
  else if (key == "exitclear") setflag(s.exitclear, value);
  else if (key == "forcedate") setflag(s.forcedate, value);
  else if (key == "usemouse") setflag(s.usemouse, value);
  else if (key == "mousespeed2") setnumber(s.mousespeed2, value, INT16_MAX);
  else if (key == "mousespeed") setnumber(s.mousespeed, value, INT16_MAX);
  else if (key == "screentextchar") {
    if (value.size() == 1) s.screentextchar = value;
    else if (value.size() >= 3 && value.front() == '<' && value.back() == '>')
      s.screentextchar = cut(value.substr(1, value.size() - 2), 255);
  } else if (key == "menubarforecolor") setcolour(s.menubarforecolor, value);
  else if (key == "menubarbackcolor") setcolour(s.menubarbackcolor, value);
  else if (key == "screenforecolor") setcolour(s.screenforecolor, value);
  else if (key == "screenbackcolor") setcolour(s.screenbackcolor, value);
  else if (key == "editpassword") s.editpassword = v.cutraw(10);
  else if (key == "exitpassword") s.exitpassword = v.cutraw(10);
  else if (key == "menuforecolor") setcolour(s.menuforecolor, value);
  else if (key == "menubackcolor") setcolour(s.menubackcolor, value);
  else if (key == "boxframecolor") setcolour(s.boxframecolor, value);
  else if (key == "boxbackcolor") setcolour(s.boxbackcolor, value);
  else if (key == "topbarcolor") setcolour(s.topbarcolor, value);
  else if (key == "bottombarcolor") setcolour(s.bottombarcolor, value);
  else if (key == "bordercolor") setcolour(s.bordercolor, value);
  else if (key == "topbartext") s.topbartext = cut(value, 60);
  else if (key == "autotempbat") setname(s.autotempbat, v);
  else if (key == "autobatname") setname(s.autobatname, v);
  else if (key == "editor") setname(s.editor, v);
  else if (key == "autoreturn") s.autoreturn = !value.empty() && value[0] == 'y';
  else if (key == "frametype") {
    if (value == "double" || value == "single" || value == "panel" || value == "none")
      s.frametype = value;
  }
}

bool flagkey(const std::string& key) {
  return key == "usedosvideo" || key == "exitclear" || key == "forcedate" || key == "usemouse" ||
         key == "autoreturn";
}

bool colourkey(const std::string& key) {
  for (const char* k : {"menubarforecolor", "menubarbackcolor", "screenforecolor",
                        "screenbackcolor", "menuforecolor", "menubackcolor", "boxframecolor",
                        "boxbackcolor", "topbarcolor", "bottombarcolor", "bordercolor"})
    if (key == k) return true;
  return false;
}

// What is wrong with a value that the reader takes (or passes over) but that
// does not do what it says; empty when nothing is. The bars and the border
// are set through the set-colours words, which refuse the light colours: a
// refused bar is written grey on black, a refused border stays black.
std::string doubt(const std::string& key, const Value& v) {
  const std::string& value = v.value;
  const std::string quoted = key + ": \"" + v.raw + "\"";
  if (flagkey(key)) {
    if (value.empty() || (value[0] != 'y' && value[0] != 'n'))
      return quoted + " is neither yes nor no; it counts as no";
  } else if (key == "frametype") {
    if (value != "double" && value != "single" && value != "panel" && value != "none")
      return quoted +
             " is no frame style (double, single, panel or none); the frame is left as it was";
  } else if (colourkey(key)) {
    const std::string code = value.size() >= 2 ? colourcode(value) : "";
    if (code.empty())
      return quoted + " is not a colour name" +
             (value.size() >= 2 ? "; black is used" : "; the colour is left as it was");
    if ((key == "topbarcolor" || key == "bottombarcolor") && !colourwordattr(barspec(code)))
      return quoted + " is a colour the bar cannot take; the bar shows grey on black";
    if (key == "bordercolor" && !colourwordborder(code))
      return quoted + " is a colour the border cannot take; the border stays black";
  }
  return {};
}

// Closes the file on every way out, the error of a bad line included.
struct OpenFile {
  TextFiles& files;
  int handle;
  ~OpenFile() {
    if (handle > 0) files.close(handle);
  }
};

}  // namespace

void readconfigfile(Console& console, Settings& settings, int& linesread,
                    const std::string& filename, Names names, FileWarnings* warnings) {
  setdefaults(settings, console.colourdisplay());
  // The whole file is read first: whether it is UTF-8 depends on all of it.
  TextLines lines;
  {
    OpenFile file{console.files, console.files.openread(filename, names)};
    if (file.handle > 0) readlines(console.files, file.handle, lines);
  }
  settings.utf8 = lines.utf8;

  int lineno = 0;
  std::string line;
  for (int r = 0; r < lines.reads; ++r) {
    ++linesread;
    console.screen.position(11, 46);
    console.screen.writenumber(linesread, 3);
    console.progress();
    if (static_cast<std::size_t>(r) >= lines.lines.size()) break;
    line.assign(lines.lines[static_cast<std::size_t>(r)]);
    ++lineno;

    // A line with "text" in it keeps its case and blanks; others lose both.
    if (lowercase(line).find("text") == std::string::npos) line = squeeze(line);
    std::size_t first = 0;
    while (first < line.size() && isblank(line[first])) ++first;
    if (first == line.size() || smallletter(line[first]) == 'c') continue;

    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
      fatal("error in configuration file " + filename + " at line " + std::to_string(lineno),
            lineno);
    const std::string raw = trim(line.substr(eq + 1));
    const std::string shown = settings.utf8 ? utf8tocp437(raw) : raw;
    const std::string key = squeeze(line.substr(0, eq));
    const Value value{raw, shown, settings.utf8};
    apply(settings, key, value);
    if (warnings) {
      std::string why = doubt(key, value);
      if (!why.empty()) warnings->push_back({lineno, std::move(why)});
    }
  }
  derivecolours(settings);
}

}  // namespace qm
