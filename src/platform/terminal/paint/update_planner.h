// Building the bytes that bring a terminal from what it shows to a new
// frame: the changed runs of cells painted in the order that costs fewest
// bytes, with the cheapest cursor move (cursor_moves.h) or the terminal's own
// wrap between them, looks only where they change (looks.h) and runs of
// one glyph repeated by the terminal where it can (glyph_runs.h); and the
// border around a placed screen. All of one update collects in one string,
// written at once.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"
#include "platform/terminal/paint/glyph_tables.h"
#include "platform/terminal/paint/painter.h"

namespace qm {

// Every cell of the terminal blank in the default colours.
void paint_clear(Painter& p);

// The 80 x 25 cells, where the placement puts them: all of them when
// `drawn` is null, else those that differ from what the terminal shows of
// `drawn`, the cells painted before: then with the screen row `drawn_hidden` left out (-1 none, as
// on any terminal but one of 24 lines), and with the looks of the attributes in `changed` (-1 none)
// other than now. Rows that stand on another terminal row now and cells whose look changed are
// painted again.
bool paint_frame(Painter& p, const PaintTables& t, const Cell* model, const Cell* drawn,
                 int drawn_hidden, std::array<int, 2> changed);

// The area of the terminal around the placed screen, in `look`.
void paint_border(Painter& p, uint16_t look);

// Where the update is to leave the cursor: a screen cell, where the
// placement shows it; none when the terminal leaves the cell's row out.
// Set before the cells are painted, so that their order counts the move.
void aim_cursor(Painter& p, int row, int col);

// The cursor to where the update is to leave it, by the cheapest move;
// nothing when it stands there already or has no such cell.
void paint_rest(Painter& p);

}  // namespace qm
