// The calculator window: the adding machine with its screen tape, four
// memories, printed tape, help page and decimals prompt, opened over the
// menu screen with Alt-J.
#pragma once

#include "accessories/calcstate.h"

namespace qm {

class Console;

// Runs the calculator until Esc or V. Esc writes the total into `result`;
// V leaves `result` alone and types the total ahead into the keyboard.
// The screen, both colours and the cursor are put back.
void calculator(Console& console, CalcState& calc, double& result);

}  // namespace qm
