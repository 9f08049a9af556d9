#include "menufile/menu_table.h"

#include <utility>

namespace qm {

// A fresh table: no lines, every count back to its start, the chooser's
// window at its first line. The line storage is kept for the next load.
void create_menu_table(MenuTable& table) {
  TextList lines = std::move(table.menulines);
  lines.clear();
  table = MenuTable{};
  table.menulines = std::move(lines);
}

}  // namespace qm
