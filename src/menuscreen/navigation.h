// The navigation loop: the menu on screen, its sub-menus and the keys the
// option chooser hands back, until an option is chosen or the user leaves.
#pragma once

#include <array>
#include <string>

#include "menufile/menu_table.h"
#include "menufile/text_list.h"

namespace qm {

struct Shell;

// A menu's box: first option row, left column, rows below the first, width.
struct MenuBox {
  int first_row = 0, left_column = 0, rows_below = 0, width = 0;
};

// The state of one call of the loop.
struct Navigation {
  int curmenu = 0;
  std::array<int, kMaxMenuDepth> menustack{};
  int menudepth = 0;
  std::array<int, kMaxMenus> lastchoice{};
  std::array<TextList, kMaxMenus> optionlist;
  std::array<std::string, kMaxOptions> optiontext, optionmessage;
  std::array<int, kMaxOptions> optionline{};
  int menuoptions = 0;
  std::array<MenuBox, kMaxMenus> boxes{};
};

// How the menus ended: an option was chosen; the user left (the exit notice
// has been shown); or a new run cycle is wanted (a file was edited or a link
// line was followed).
enum class NavigationEnd { Option, Leave, NewCycle };

struct NavigationResult {
  NavigationEnd end = NavigationEnd::Leave;
  int element = 0;  // with Option: the element number (1 and up) of its "O" line
};

// Runs the menus until one of the ends above.
NavigationResult navigate(Shell& shell);

// Fills the option texts, messages, lines, count and box of `menu` from
// the menu table. A menu that is not there is fatal.
void gathermenu(Shell& shell, Navigation& nav, int menu);
// The menu's option list from the texts last gathered.
void buildoptionlist(Shell& shell, Navigation& nav, int menu);

}  // namespace qm
