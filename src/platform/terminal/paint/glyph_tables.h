// How each code-page byte shows on the terminal: its bytes, whether in the
// line-drawing set, and the look of each attribute byte.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"
#include "platform/terminal/paint/colours.h"
#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"

namespace qm {

struct PaintTables {
  std::array<std::array<char, 4>, 256> glyph{};
  std::array<uint8_t, 256> glyph_length{};
  std::array<bool, 256> line_drawing{};
  std::array<uint16_t, 256> look{};
  bool bold_brightens = false;  // cell_look
};

// The tables for a UTF-8 terminal or not (then the line-drawing set of
// `terminal`, where it has the glyph), at a colour depth.
PaintTables paint_tables(const TerminalCapabilities& terminal, bool utf8, ColourDepth depth,
                         bool bold_brightens = false);

// The look the painter gives a cell: its attribute's, in the line-drawing
// set where its glyph is.
inline uint16_t look_of(const PaintTables& t, Cell cell) {
  return static_cast<uint16_t>(t.look[cell.attribute] |
                               (t.line_drawing[cell.character] ? kLookLineDrawing : 0));
}

// Turns reverse video over in the monochrome look of attribute `attribute`
// (turned_attribute), or back; nothing for -1.
void turn_reverse(PaintTables& t, int attribute);

// The look of the area outside the screen in the border colour.
uint16_t border_look(uint8_t border, ColourDepth depth);

}  // namespace qm
