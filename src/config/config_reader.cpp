#include "config/config_reader.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "config/colours.h"
#include "console/console.h"
#include "errors/internal_error.h"
#include "files/text_lines.h"
#include "text/text.h"
#include "text/utf8.h"
#include "values/colour_words.h"

namespace qm {

namespace {

bool isblank(char ch) { return ch == ' ' || ch == '\t'; }

std::string cut(const std::string& text, std::size_t width) { return text.substr(0, width); }

// Digits only, or empty (0), within 0..most. Anything else, a number too
// big for its field included, leaves the field alone.
template <typename T>
void set_number(T& field, const std::string& value, int64_t most) {
  int64_t n = 0;
  for (char ch : value) {
    if (ch < '0' || ch > '9') return;
    n = n * 10 + (ch - '0');
    if (n > most) return;
  }
  field = static_cast<T>(n);
}

// A "y" flag only switches on.
void set_flag(bool& field, const std::string& value) {
  if (!value.empty() && value[0] == 'y') field = true;
}

// Colour names need at least 2 characters; an unknown name gives "".
void set_colour(std::string& field, const std::string& value) {
  if (value.size() >= 2) field = cut(colour_code(value), 20);
}

// A value as written (`raw`) and as shown (`value`, in code page 437); they
// differ only in a UTF-8 file, where `raw` is cut by characters.
struct Value {
  const std::string& raw;
  const std::string& value;
  bool utf8;
  std::string cut_raw(std::size_t width) const {
    return utf8 ? std::string(utf8_prefix(raw, width)) : cut(raw, width);
  }
};

void set_name(std::string& field, const Value& v) {
  if (v.value.size() >= 2) field = v.cut_raw(40);
}

void apply(Settings& s, const std::string& key, const Value& v) {
  const std::string& value = v.value;
  if (key == "savescreentime") set_number(s.savescreentime, value, INT32_MAX);
  else if (key == "usedosvideo") set_flag(s.usedosvideo, value);
  else if (key == "exitclear") set_flag(s.exitclear, value);
  else if (key == "forcedate") set_flag(s.forcedate, value);
  else if (key == "usemouse") set_flag(s.usemouse, value);
  else if (key == "mousespeed2") set_number(s.mousespeed2, value, INT16_MAX);
  else if (key == "mousespeed") set_number(s.mousespeed, value, INT16_MAX);
  else if (key == "screentextchar") {
    if (value.size() == 1) s.screentextchar = value;
    else if (value.size() >= 3 && value.front() == '<' && value.back() == '>')
      s.screentextchar = cut(value.substr(1, value.size() - 2), 255);
  } else if (key == "menubarforecolor") set_colour(s.menubarforecolor, value);
  else if (key == "menubarbackcolor") set_colour(s.menubarbackcolor, value);
  else if (key == "screenforecolor") set_colour(s.screenforecolor, value);
  else if (key == "screenbackcolor") set_colour(s.screenbackcolor, value);
  else if (key == "editpassword") s.editpassword = v.cut_raw(10);
  else if (key == "exitpassword") s.exitpassword = v.cut_raw(10);
  else if (key == "menuforecolor") set_colour(s.menuforecolor, value);
  else if (key == "menubackcolor") set_colour(s.menubackcolor, value);
  else if (key == "boxframecolor") set_colour(s.boxframecolor, value);
  else if (key == "boxbackcolor") set_colour(s.boxbackcolor, value);
  else if (key == "topbarcolor") set_colour(s.topbarcolor, value);
  else if (key == "bottombarcolor") set_colour(s.bottombarcolor, value);
  else if (key == "bordercolor") set_colour(s.bordercolor, value);
  else if (key == "topbartext") s.topbartext = cut(value, 60);
  else if (key == "autotempbat") set_name(s.autotempbat, v);
  else if (key == "autobatname") set_name(s.autobatname, v);
  else if (key == "editor") set_name(s.editor, v);
  else if (key == "autoreturn") s.autoreturn = !value.empty() && value[0] == 'y';
  else if (key == "frametype") {
    if (value == "double" || value == "single" || value == "panel" || value == "none")
      s.frametype = value;
  }
}

bool flag_key(const std::string& key) {
  return key == "usedosvideo" || key == "exitclear" || key == "forcedate" || key == "usemouse" ||
         key == "autoreturn";
}

// The four flags that a "y" only switches on: whether the lines before have
// switched this one on already. False for any other key.
bool switched_on(const Settings& s, const std::string& key) {
  return (key == "usedosvideo" && s.usedosvideo) || (key == "exitclear" && s.exitclear) ||
         (key == "forcedate" && s.forcedate) || (key == "usemouse" && s.usemouse);
}

bool colour_key(const std::string& key) {
  for (const char* k : {"menubarforecolor", "menubarbackcolor", "screenforecolor",
                        "screenbackcolor", "menuforecolor", "menubackcolor", "boxframecolor",
                        "boxbackcolor", "topbarcolor", "bottombarcolor", "bordercolor"})
    if (key == k) return true;
  return false;
}

// What is wrong with a value that the reader takes (or passes over) but that
// does not do what it says, as `before` holds the settings of the lines
// before it; empty when nothing is. A flag an earlier line switched on stays
// on whatever follows. The bars and the border are set through the
// set-colours words, which refuse the light colours: a refused bar is
// written grey on black, a refused border stays black.
std::string doubt(const std::string& key, const Value& v, const Settings& before) {
  const std::string& value = v.value;
  const std::string quoted = key + ": \"" + v.raw + "\"";
  if (flag_key(key)) {
    const bool yes = !value.empty() && value[0] == 'y';
    const bool no = !value.empty() && value[0] == 'n';
    if (!yes && switched_on(before, key))
      return quoted + (no ? " does not switch it off" : " is neither yes nor no") +
             "; it stays on, as a line before switched it on";
    if (!yes && !no) return quoted + " is neither yes nor no; it counts as no";
  } else if (key == "frametype") {
    if (value != "double" && value != "single" && value != "panel" && value != "none")
      return quoted +
             " is no frame style (double, single, panel or none); the frame is left as it was";
  } else if (colour_key(key)) {
    const std::string code = value.size() >= 2 ? colour_code(value) : "";
    if (code.empty())
      return quoted + " is not a colour name" +
             (value.size() >= 2 ? "; black is used" : "; the colour is left as it was");
    if ((key == "topbarcolor" || key == "bottombarcolor") &&
        !colour_word_attribute(bar_colours(code)))
      return quoted + " is a colour the bar cannot take; the bar shows grey on black";
    if (key == "bordercolor" && !colour_word_border(code))
      return quoted + " is a colour the border cannot take; the border stays black";
  }
  return {};
}

// Closes the file on every way out, the error of a bad line included.
// The running count of lines read, at row 11, column 46: drawn when the
// screen is shown during the reading, and once the reading has ended (a
// refusal included) when it has counted a line.
struct LinesReadCounter {
  Console& console;
  const int& linesread;
  const int before = linesread;
  void draw() const {
    console.screen.position(11, 46);
    console.screen.write_number(linesread, 3);
  }
  ~LinesReadCounter() {
    if (linesread != before) draw();
  }
};

struct OpenFile {
  TextFiles& files;
  int handle;
  ~OpenFile() {
    if (handle > 0) files.close(handle);
  }
};

}  // namespace

void read_config_file(Console& console, Settings& settings, int& linesread,
                      const std::string& file_name, Names names, FileWarnings* warnings) {
  set_defaults(settings, console.colour_display());
  // The whole file is read first: whether it is UTF-8 depends on all of it.
  TextLines lines;
  {
    OpenFile file{console.files, console.files.open_read(file_name, names)};
    if (file.handle > 0) read_lines(console.files, file.handle, lines);
  }
  settings.utf8 = lines.utf8;

  int line_number = 0;
  std::string line;
  const LinesReadCounter counter{console, linesread};
  for (int r = 0; r < lines.reads; ++r) {
    ++linesread;
    console.progress([&] { counter.draw(); });
    if (static_cast<std::size_t>(r) >= lines.lines.size()) break;
    line.assign(lines.lines[static_cast<std::size_t>(r)]);
    ++line_number;

    // A line with "text" in it keeps its case and blanks; others lose both.
    if (!contains_any_case(line, "text")) line = squeeze(line);
    std::size_t first = 0;
    while (first < line.size() && isblank(line[first])) ++first;
    if (first == line.size() || lowercase_letter(line[first]) == 'c') continue;

    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
      fatal("error in configuration file " + file_name + " at line " + std::to_string(line_number),
            line_number);
    const std::string raw = trim(line.substr(eq + 1));
    const std::string shown = settings.utf8 ? utf8_to_cp437(raw) : raw;
    const std::string key = squeeze(line.substr(0, eq));
    const Value value{raw, shown, settings.utf8};
    if (warnings) {
      std::string why = doubt(key, value, settings);
      if (!why.empty()) warnings->push_back({line_number, std::move(why)});
    }
    apply(settings, key, value);
  }
  derive_colours(settings);
}

}  // namespace qm
