// The menu table: the menu file's menu lines in file order, each tagged in
// characters 1 to 4 with its menu number (right-aligned), followed by three
// single-blank sentinels. Lines outside every block are not kept (though
// they count toward the limit of menu lines, so `menulinecount` counts the
// lines kept). The loader state stays readable after loading.
#pragma once

#include <array>
#include <string>

#include "files/file_warnings.h"
#include "files/text_file.h"
#include "menufile/text_list.h"
#include "text/text.h"

namespace qm {

class Console;

// Menu numbers run from 0 to kMaxMenus - 1, menus nest at most kMaxMenuDepth
// deep, and a menu holds at most kMaxOptions options, lettered A to Z.
inline constexpr int kMaxMenus = 100;
inline constexpr int kMaxMenuDepth = 100;
inline constexpr int kMaxOptions = 26;

struct MenuTable {
  TextList menulines;
  int menulinecount = 0;
  int curmenu = -1;
  int lastmenu = -1;
  int mbcount = 0, mecount = 0;
  std::array<int, kMaxMenus> optioncount{};
  int menufileline = 0;
  std::string menulinebuf;
  std::array<int, 4> menuloc{};  // slots 1 to 4 at [0] to [3]: row, column, third number, scratch
  // The first line shown in the option chooser's window; set to 1 whenever
  // a text list is created.
  int topline = 1;
  // The menu file was read as UTF-8: its P lines hold UTF-8 passwords.
  bool utf8 = false;
};

// Empties the table and resets the loader state, as creating it does.
void create_menu_table(MenuTable& table);

// Reads the menu file into the table. `linesread` counts on from the
// configuration reader and is shown at row 11, column 46 (4 wide).
// Every refusal raises a FatalError with the loader's message and the line
// it stopped at (none for a file that cannot be opened, and for a count of
// "MB" and "ME" lines that differs at the end). With `warnings`, each
// statement line that is not used (an "MS" that follows no option line, a
// line outside every block) is noted there.
void load_menu_file(Console& console, MenuTable& table, int& linesread,
                    const std::string& file_name, Names names = Names::Dos,
                    FileWarnings* warnings = nullptr);

// The three checks on an "MB" line; gives the text after its first three
// characters. Refusals raise a FatalError.
std::string check_menu_location(const std::string& line);
// Fills table.menuloc from the statement line of an "MB" element (without
// its four-character number), brought into range.
void parse_menu_location(MenuTable& table, const std::string& line);

}  // namespace qm
