// Changes of look: colours and attributes only where they change, the
// adjacent SGR sequences of one change joined into one.
#pragma once

#include <cstdint>

#include "platform/terminal/paint/painter.h"

namespace qm {

// Brings the terminal to `look` (look_bits.h), dropping what a colour
// cell cannot have.
void paint_look(Painter& p, uint16_t look);

}  // namespace qm
