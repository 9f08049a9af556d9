// The run state that lives for the whole run of the program.
#pragma once

#include <memory>
#include <string>

#include "values/dates.h"

namespace qm {

// The calculator's state, whose shape only the calculator knows; the handle
// carries the calculator's own way of freeing it.
struct CalculatorState;
using CalculatorStateHandle = std::unique_ptr<CalculatorState, void (*)(CalculatorState*)>;

struct RunState {
  std::string commandline;  // lowercased, blanks and tabs removed
  bool editmode = false;
  std::string configfilename = "config.mnu";
  std::string menufilename = "quilmoor.mnu";
  PackedDate topbardate = 0;
  bool screenready = true;
  bool keepscreen = false;
  bool barsdrawn = false;
  bool mouseactive = false;
  // Names given as -m and -c options (empty for the defaults). They stand
  // while `commandline` is the empty one the options leave: a link line
  // brings a command line of its own, and with it switches again.
  bool option_names = false;
  std::string option_menu, option_config;
  // This cycle's names came from the options: they open as written and go
  // back into the launcher line as options.
  bool names_as_given = false;
  // The calculator keeps its values, and the edit command its last choice
  // of file, from one use to the next.
  CalculatorStateHandle calc{nullptr, nullptr};
  int edit_choice = 0;
};

}  // namespace qm
