// Reads the menu file into the menu table: skips blank and comment lines,
// classifies the rest by their first letters, keeps the menu lines tagged
// with their menu number and stops at the first refusal. A file in UTF-8
// shows its texts in code page 437; its commands, file names and passwords
// stay as written.
#include <array>
#include <cstddef>
#include <string>

#include "console/console.h"
#include "console/internal_error.h"
#include "console/text_lines.h"
#include "console/utf8.h"
#include "menufile/menu_table.h"

namespace qm {

namespace {

constexpr std::size_t kMaxLine = 60;

// B, P and L lines: commands, passwords and file names, which are never
// shown and so keep their bytes.
bool kept_as_written(char first) {
  switch (first) {
    case 'B':
    case 'b':
    case 'P':
    case 'p':
    case 'L':
    case 'l': return true;
    default: return false;
  }
}
constexpr int kMaxMenuLines = 1000;

// Both letters capital or both small.
bool word(const std::string& line, const char* upper) {
  const char lower0 = static_cast<char>(upper[0] - 'A' + 'a');
  const char lower1 = static_cast<char>(upper[1] - 'A' + 'a');
  return (line[0] == upper[0] && line[1] == upper[1]) || (line[0] == lower0 && line[1] == lower1);
}

// The menu number right-aligned in four characters, then the line, built
// in `el` so that its storage is reused from line to line.
const std::string& element(std::string& el, int menu, const std::string& line) {
  char number[4] = {' ', ' ', ' ', ' '};
  int v = menu < 0 ? -menu : menu;
  int i = 3;
  do {
    number[i--] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 && i >= 0);
  if (menu < 0 && i >= 0) number[i] = '-';
  el.assign(number, 4);
  el.append(line);
  return el;
}

// The loader's state while it reads one file: the table it fills, the stack
// of open blocks and the element being built.
struct Loader {
  MenuTable& table;
  const std::string& file_name;
  FileWarnings* warnings;
  std::array<int, kMaxMenuDepth> stack{};
  int depth = 0;
  std::string el;

  Loader(MenuTable& t, const std::string& name, FileWarnings* w)
      : table(t), file_name(name), warnings(w) {}

  void warn(int at, const char* message) const {
    if (warnings) warnings->push_back({at, message});
  }

  std::string mismatch() const {
    return std::string("mismatched number of 'MB' and 'ME' statements ") + " In " + file_name;
  }

  void keep(const std::string& line) {
    ++table.menulinecount;
    table.menulines.append(element(el, table.curmenu, line));
  }

  // An MB line opens a new menu inside the current one.
  void open_menu(const std::string& line, int at) {
    check_menu_location(line);
    ++table.menulinecount;
    // depth stays below kMaxMenuDepth before the push, so the slot exists.
    stack[static_cast<std::size_t>(depth)] = table.curmenu;
    ++depth;
    if (depth + 1 > kMaxMenuDepth)
      fatal("Menus Nested Too Deep ( " + std::to_string(kMaxMenuDepth) + " ) @ Line " +
            std::to_string(at) + " In " + file_name);
    ++table.mbcount;
    ++table.lastmenu;
    if (table.lastmenu >= kMaxMenus) fatal("Maximum Number Of Menus Exceeded In " + file_name);
    table.curmenu = table.lastmenu;
    table.optioncount[static_cast<std::size_t>(table.curmenu)] = 0;
    table.menulines.append(element(el, table.curmenu, line));
  }

  // An ME line closes the current menu; the enclosing one is current again.
  void close_menu(const std::string& line) {
    if (depth == 0) fatal(mismatch());
    ++table.menulinecount;
    --depth;
    ++table.mecount;
    table.menulines.append(element(el, table.curmenu, line));
    table.curmenu = stack[static_cast<std::size_t>(depth)];
  }

  void keep_option(std::string& line, int at) {
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    ++table.menulinecount;
    if (++table.optioncount[static_cast<std::size_t>(table.curmenu)] > kMaxOptions)
      fatal("Maximum number of options per menu exceeded(" + std::to_string(kMaxOptions) + ")" +
            " In " + file_name + " line # " + std::to_string(at));
    table.menulines.append(element(el, table.curmenu, line));
  }

  // A message belongs to the option line kept just before it.
  void keep_message(const std::string& line, int at) {
    table.menulinebuf.assign(table.menulines.view(table.menulinecount));
    if (table.menulinebuf.size() > 4 &&
        (table.menulinebuf[4] == 'O' || table.menulinebuf[4] == 'o'))
      keep(line);
    else warn(at, "this MS line does not follow an option line and is not used");
  }

  // One trimmed line of the file, the `at`th: skipped, kept or refused.
  void read_line(std::string& line, int at) {
    if (line.size() < 2 || line[0] == 'C' || line[0] == 'c') return;
    const bool option = line[0] == 'O' || line[0] == 'o';
    // Lengths count characters. B, P and L lines keep their bytes; the
    // others are shown and go into code page 437.
    std::size_t length = line.size();
    if (table.utf8) {
      const std::string shown = utf8_to_cp437(line);
      length = shown.size();
      if (!kept_as_written(line[0])) line = shown;
    }
    if (length > kMaxLine && !option)
      fatal("Max line length exceeded (" + std::to_string(kMaxLine) + " ) at line " +
            std::to_string(at) + " in " + file_name);

    if (word(line, "MB")) {
      open_menu(line, at);
    } else if (word(line, "ME")) {
      close_menu(line);
    } else if (table.curmenu < 0) {
      // Outside every block a line belongs to no menu and no option: it is
      // not kept, so that nothing after the last "ME" is taken for the last
      // option's (its batch lines or its password).
      if (option || word(line, "MS") || kept_as_written(line[0]))
        warn(at, "this line stands outside every menu block and is not used");
      return;
    } else if (option) {
      keep_option(line, at);
    } else if (word(line, "MS")) {
      keep_message(line, at);
    } else if (kept_as_written(line[0])) {
      keep(line);
    }

    if (table.menulinecount > kMaxMenuLines)
      fatal("Maximum number of menu lines ( excluding comments ) is " +
            std::to_string(kMaxMenuLines) + " In " + file_name);
  }
};

void reset_loader(MenuTable& table) {
  table.curmenu = -1;
  table.lastmenu = -1;
  table.menulinecount = 0;
  table.mbcount = 0;
  table.mecount = 0;
  table.menufileline = 0;
  table.optioncount.fill(0);
}

// The running count of lines read, at row 11, column 46.
void show_lines_read(Console& console, int linesread) {
  console.screen.position(11, 46);
  console.screen.write_number(linesread, 4);
  console.progress();
}

}  // namespace

void load_menu_file(Console& console, MenuTable& table, int& linesread,
                    const std::string& file_name, Names names, FileWarnings* warnings) {
  reset_loader(table);
  Loader loader(table, file_name, warnings);

  TextFiles& files = console.files;
  const int handle = files.open_read(file_name, names);
  if (handle == 0) fatal("unable to open menu file " + file_name);

  // The whole file is read first: whether it is UTF-8 depends on all of it.
  TextLines raws;
  read_lines(files, handle, raws);
  table.utf8 = raws.utf8;

  std::string line;
  for (int r = 0; r < raws.reads; ++r) {
    ++linesread;
    show_lines_read(console, linesread);
    if (static_cast<std::size_t>(r) >= raws.lines.size()) break;
    trim_into(raws.lines[static_cast<std::size_t>(r)], line);
    ++table.menufileline;
    try {
      loader.read_line(line, table.menufileline);
    } catch (FatalError& e) {
      e.line = table.menufileline;  // every refusal of a line names it
      throw;
    }
  }

  for (int i = 0; i < 3; ++i) table.menulines.append(" ");
  if (table.mecount != table.mbcount) fatal(loader.mismatch());
  files.close(handle);
}

}  // namespace qm
