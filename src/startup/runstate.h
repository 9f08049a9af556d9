// The run state that lives for the whole run of the program.
#pragma once

#include <string>

#include "console/dates.h"

namespace qm {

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
  // Flags the batch writer leaves for the run cycle.
  bool accessdenied = false;
  bool nothingtorun = false;
};

}  // namespace qm
