// Capabilities of the terminal in use (its terminfo entry), as bytes ready
// to write. Valid once the terminal has been set up.
#pragma once

#include <string>

namespace qm {

// Reads the entry of `name` (null: $TERM) for the terminal on `fd`. False
// when there is none, or it cannot address the cursor.
bool loadterminal(int fd, const char* name = nullptr);

// The string capability, padding applied; empty when the terminal has none.
std::string capability(const char* name);
bool hascapability(const char* name);

// The same with its parameters filled in; empty when the terminal has none
// or the string means nothing filled in (terminfoparams.h).
std::string capabilitywith(const char* name, int p1, int p2 = 0, int p3 = 0, int p4 = 0, int p5 = 0,
                           int p6 = 0, int p7 = 0, int p8 = 0, int p9 = 0);

// The largest number of rows or columns taken from LINES, COLUMNS or the
// entry: a larger one counts as this (the shell draws 80 x 25).
constexpr int kLargestSize = 1000;

// A boolean capability; a numeric one (-1 when absent). After set-up,
// "lines" and "cols" hold the terminal's size, at most kLargestSize.
bool flagcapability(const char* name);
int numbercapability(const char* name);

// The cursor-address sequence for a cell (0-based), empty when none.
std::string cursorto(int row, int col);

// A number of 0 or more in decimal, as escape sequences write it.
void appendnumber(std::string& out, int n);

}  // namespace qm
