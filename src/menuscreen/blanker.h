// The screen blanker: the menu screen taken away, a short text wandering
// over a black screen, everything put back at the first key.
#pragma once

namespace qm {

struct Shell;

// Returns once the key that ends it has been read; the key does nothing else.
void blankscreen(Shell& shell);

}  // namespace qm
