// The adding machine: what each key is, what it does to the entry, the
// total and the memories, and the key loop of one opening. There is no
// pending operator: an operator key applies the entry to the total at once.
#pragma once

#include <cstdint>

#include "accessories/calculator_screen.h"
#include "accessories/calculator_state.h"

namespace qm {

// One key as the machine sees it, and whether its pass owes a tape line.
struct CalculatorKey {
  char c = 0;  // the character, for digits and the point
  bool paste = false, print_tape = false, help = false;
  bool clear = false, insert = false, recall = false, decimals = false, all_clear = false;
  bool plus = false, minus = false, times = false, divide = false, equals = false;
  bool digit = false, backspace = false, enter = false;
  bool tape_due = false;
};

// Classifies a key other than Esc, an arrow or an F key that selects a
// memory. Extended keys set nothing: they are no character.
CalculatorKey classify_key(uint16_t code);
// The sign a tape line shows for the key: '+', '-', '/', '*', or 0.
char tape_sign(const CalculatorKey& k);

// D and W together, so that W = 14 - D always holds.
void set_decimals(CalculatorState& calc, int d);
// The entry text rebuilt from the entry value, right-aligned in 15.
void rebuild_entry(CalculatorState& calc);

// The key applied to memory n (1 to 4) with the total.
void memory_action(CalculatorState& calc, int n, const CalculatorKey& k);
// The key applied to the entry and the total; false when a digit or point is
// refused (the entry text is then rebuilt, and the bell is the caller's).
// D is the caller's too: it asks for the decimals and calls set_decimals.
bool entry_action(CalculatorState& calc, CalculatorKey& k, const CalculatorColours& colours);
// After "=": a zero entry owes no tape line; otherwise the entry goes to 0,
// so a second "=" adds nothing.
void equals_step(CalculatorState& calc, CalculatorKey& k);

// The key loop of one opening, from drawing the window until Esc or V.
void calculatorloop(CalculatorWindow& w);

}  // namespace qm
