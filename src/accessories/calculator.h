// The calculator window: the adding machine with its screen tape, four
// memories, printed tape, help page and decimals prompt, opened over the
// menu screen with Alt-J.
#pragma once

namespace qm {

class Console;
struct CalculatorState;
struct RunState;

// Runs the calculator until Esc or V. Esc writes the total into `result`;
// V leaves `result` alone and types the total ahead into the keyboard.
// The screen, both colours and the cursor are put back.
void calculator(Console& console, CalculatorState& calc, double& result);

// The calculator's state held by the run state, set up at its first use.
CalculatorState& calculator_state(RunState& run);

}  // namespace qm
