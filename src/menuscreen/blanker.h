// The screen blanker: the menu screen taken away, a short text wandering
// over a black screen, everything put back at the first key.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class Console;
struct Shell;

// Moves `text` one row down and one column right every second over a blank
// screen until a key (or, with `mouse`, a mouse button going down); puts the
// screen and cursor back and gives the key, which has been read (0 for a
// click, whose press has been read too). A key already waiting ends it at
// once.
uint16_t blankwait(Console& console, const std::string& text, bool mouse = false);

// Returns once the key or click that ends it has been read; it does nothing
// else.
void blankscreen(Shell& shell);

}  // namespace qm
