// The screen blanker: the menu screen taken away, a short text wandering
// over a black screen, everything put back at the first key.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class Console;
struct Shell;

// Moves `text` one row down and one column right every second over a blank
// screen until a key; puts the screen and cursor back and gives the key,
// which has been read. A key already waiting ends it at once.
uint16_t blankwait(Console& console, const std::string& text);

// Returns once the key that ends it has been read; the key does nothing else.
void blankscreen(Shell& shell);

}  // namespace qm
