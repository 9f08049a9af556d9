// Everything one run of the program works on: the console, the run state,
// and the settings record and menu table that each run cycle rebuilds.
#pragma once

#include "config/settings.h"
#include "console/console.h"
#include "core/run_state.h"
#include "menufile/menu_table.h"

namespace qm {

struct Shell {
  explicit Shell(Console& c) : console(c) {}
  Console& console;
  RunState run;
  Settings settings;
  MenuTable menus;
  int linesread = 0;
};

}  // namespace qm
