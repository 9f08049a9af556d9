// Reads the menu file into the menu table: skips blank and comment lines,
// classifies the rest by their first letters, keeps the menu lines tagged
// with their menu number and stops at the first refusal. A file in UTF-8
// shows its texts in code page 437; its commands, file names and passwords
// stay as written.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "errors/internal_error.h"
#include "files/text_lines.h"
#include "menufile/menu_table.h"
#include "text/text.h"
#include "text/utf8.h"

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
constexpr const char* kNoStatement = "this line is no statement and is not used";

// Both letters capital or both lower case.
bool word(std::string_view line, const char* upper) {
  const char lower0 = static_cast<char>(upper[0] - 'A' + 'a');
  const char lower1 = static_cast<char>(upper[1] - 'A' + 'a');
  return (line[0] == upper[0] && line[1] == upper[1]) || (line[0] == lower0 && line[1] == lower1);
}

bool is_option(std::string_view line) { return line[0] == 'O' || line[0] == 'o'; }

// A physical line that is surely a menu line wherever it stands (an "MS"
// line may be one or not): what the reading may stop at. Only the first
// 255 bytes are looked at, as they are all in the line's first piece.
bool surely_menu_line(std::string_view physical) {
  const std::string_view line = trimmed(physical.substr(0, kMaxText));
  if (line.size() < 2) return false;
  return is_option(line) || kept_as_written(line[0]) || word(line, "MB") || word(line, "ME");
}

// The menu number right-aligned in four characters, the tag before a line.
void make_tag(std::array<char, 4>& number, int menu) {
  number.fill(' ');
  int v = menu < 0 ? -menu : menu;
  int i = 3;
  do {
    number[static_cast<std::size_t>(i--)] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 && i >= 0);
  if (menu < 0 && i >= 0) number[static_cast<std::size_t>(i)] = '-';
}

// The loader's state while it reads one file: the table it fills and the
// stack of open blocks.
struct Loader {
  MenuTable& table;
  const std::string& file_name;
  FileWarnings* warnings;
  std::array<int, kMaxMenuDepth> stack{};
  int depth = 0;
  int counted = 0;               // menu lines toward the limit, kept or not
  bool option_last = false;      // the last line counted is an option line
  std::array<char, 4> number{};  // the tag of the current menu's lines
  int tagged = -2;               // the menu `number` is made for (none yet)
  std::string shown;             // a UTF-8 line in code page 437

  Loader(MenuTable& t, const std::string& name, FileWarnings* w)
      : table(t), file_name(name), warnings(w) {}

  void warn(int at, const char* message) const {
    if (warnings) warnings->push_back({at, message});
  }

  std::string mismatch() const {
    return std::string("mismatched number of 'MB' and 'ME' statements ") + " In " + file_name;
  }

  std::string_view tag() {
    if (tagged != table.curmenu) {
      make_tag(number, table.curmenu);
      tagged = table.curmenu;
    }
    return {number.data(), number.size()};
  }

  // A menu line: counted, and kept tagged with its menu.
  void keep(std::string_view line) {
    count(line);
    ++table.menulinecount;
    table.menulines.append(tag(), line);
  }
  void count(std::string_view line) {
    ++counted;
    option_last = is_option(line);
  }

  // An MB line opens a new menu inside the current one.
  void open_menu(std::string_view line, int at) {
    check_menu_location(std::string(line));
    count(line);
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
    table.menulines.append(tag(), line);
  }

  // An ME line closes the current menu; the enclosing one is current again.
  void close_menu(std::string_view line) {
    if (depth == 0) fatal(mismatch());
    --depth;
    ++table.mecount;
    keep(line);
    table.curmenu = stack[static_cast<std::size_t>(depth)];
  }

  void keep_option(std::string_view line, int at) {
    if (line.size() > kMaxLine) line = line.substr(0, kMaxLine);
    if (++table.optioncount[static_cast<std::size_t>(table.curmenu)] > kMaxOptions)
      fatal("Maximum number of options per menu exceeded(" + std::to_string(kMaxOptions) + ")" +
            " In " + file_name + " line # " + std::to_string(at));
    keep(line);
  }

  // A message belongs to the option line counted just before it.
  void keep_message(std::string_view line, int at) {
    if (option_last) keep(line);
    else warn(at, "this MS line does not follow an option line and is not used");
  }

  // Outside every block a line belongs to no menu and no option: it is not
  // kept, so that nothing after the last "ME" is taken for the last option's
  // (its batch lines or its password), but it counts toward the limit of
  // menu lines as it would inside a block.
  void count_outside(std::string_view line, bool option, int at) {
    const bool message = word(line, "MS");
    if (!option && !message && !kept_as_written(line[0])) return warn(at, kNoStatement);
    if (!message || option_last) count(line);
    warn(at, "this line stands outside every menu block and is not used");
  }

  // One trimmed line of the file, the `at`th: skipped, kept or refused.
  void read_line(std::string_view line, int at) {
    if (line.empty() || line[0] == 'C' || line[0] == 'c') return;
    if (line.size() < 2) return warn(at, kNoStatement);
    const bool option = is_option(line);
    // Lengths count characters. B, P and L lines keep their bytes; the
    // others are shown and go into code page 437.
    std::size_t length = line.size();
    if (table.utf8) {
      shown = utf8_to_cp437(line);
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
      count_outside(line, option, at);
    } else if (option) {
      keep_option(line, at);
    } else if (word(line, "MS")) {
      keep_message(line, at);
    } else if (kept_as_written(line[0])) {
      keep(line);
    } else {
      warn(at, kNoStatement);
    }

    if (counted > kMaxMenuLines)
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

// The running count of lines read, at row 11, column 46: drawn when the
// screen is shown during the loading, and once the loading has ended (a
// refusal included).
struct LinesReadCounter {
  Console& console;
  const int& linesread;
  void draw() const {
    console.screen.position(11, 46);
    console.screen.write_number(linesread, 4);
  }
  ~LinesReadCounter() { draw(); }
};

}  // namespace

void load_menu_file(Console& console, MenuTable& table, int& linesread,
                    const std::string& file_name, Names names, FileWarnings* warnings) {
  reset_loader(table);
  Loader loader(table, file_name, warnings);

  TextFiles& files = console.files;
  const int handle = files.open_read(file_name, names);
  if (handle == 0) fatal("unable to open menu file " + file_name);

  // The whole file is read first, whether it is UTF-8 depends on all of it;
  // a file with more menu lines than the limit only up to there.
  TextLines raws;
  const LineLimit limit{surely_menu_line, kMaxMenuLines};
  read_lines(files, handle, raws, &limit);
  table.utf8 = raws.utf8;

  const LinesReadCounter counter{console, linesread};
  for (int r = 0; r < raws.reads; ++r) {
    ++linesread;
    console.progress([&] { counter.draw(); });
    if (static_cast<std::size_t>(r) >= raws.lines.size()) break;
    ++table.menufileline;
    try {
      loader.read_line(trimmed(raws.lines[static_cast<std::size_t>(r)]), table.menufileline);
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
