// Capabilities of the terminal in use (its terminfo entry), as bytes ready
// to write. Valid once the terminal has been set up.
#pragma once

#include <string>

namespace qm {

// The string capability, padding applied; empty when the terminal has none.
std::string capability(const char* name);
bool hascapability(const char* name);

// The cursor-address sequence for a cell (0-based), empty when none.
std::string cursorto(int row, int col);

// Empties a string capability so that nothing is sent for it from now on.
void blankcapability(const char* name);

}  // namespace qm
