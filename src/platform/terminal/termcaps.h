// Capabilities of the terminal in use (its terminfo entry), as bytes ready
// to write. Valid once the terminal has been set up.
#pragma once

#include <string>

namespace qm {

// Reads the entry of `name` (null: $TERM) for the terminal on `fd`. False
// when there is none, or it cannot address the cursor.
bool setupterminal(int fd, const char* name = nullptr);

// The string capability, padding applied; empty when the terminal has none.
std::string capability(const char* name);
bool hascapability(const char* name);

// The same with its parameters filled in; empty when the terminal has none.
std::string capabilitywith(const char* name, int p1, int p2 = 0, int p3 = 0, int p4 = 0, int p5 = 0,
                           int p6 = 0, int p7 = 0, int p8 = 0, int p9 = 0);

// Fills in the parameters of a terminfo string (%p1 ... %p9, %d, %c, %i,
// constants, arithmetic, comparisons and %? %t %e %;) as the terminfo
// library would, appending to `out`, much faster than the library's
// interpreter. False for the forms it leaves to the library: strings,
// variables, %l, formats without %p, and a NUL from %c.
bool fillparameters(const char* format, const int (&params)[9], std::string& out);

// A boolean capability; a numeric one (-1 when absent). After set-up,
// "lines" and "cols" hold the terminal's size.
bool flagcapability(const char* name);
int numbercapability(const char* name);

// The cursor-address sequence for a cell (0-based), empty when none.
std::string cursorto(int row, int col);

// A number of 0 or more in decimal, as escape sequences write it.
void appendnumber(std::string& out, int n);

}  // namespace qm
