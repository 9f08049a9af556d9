// The calendar: one month as a grid of weeks, walked with the cursor and
// page keys, opened over the menu screen with Alt-C.
#pragma once

#include "values/dates.h"

namespace qm {

class Console;

// Shows the month of `date` with its day highlighted until Enter or Esc;
// the screen and the cursor are put back.
void calendar(Console& console, PackedDate date);

}  // namespace qm
