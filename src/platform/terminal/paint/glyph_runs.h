// Runs of one glyph, sent once and repeated by the terminal where that is
// shorter (multiplexers repeat only ASCII), and where the cursor stands
// after them, wrap and margins included.
#pragma once

#include "platform/terminal/paint/painter.h"

namespace qm {

// `n` copies of one glyph at the cursor, in the current look; on a
// terminal that wraps late (am and xenl) they may run on over row ends.
void paint_glyphs(Painter& p, const char* glyph, int length, int n);

}  // namespace qm
