// Building the bytes that bring a terminal from what it shows to a new
// frame: the changed runs of cells painted in the order that costs fewest
// bytes, with the cheapest cursor move (cursor_moves.h) or the terminal's own
// wrap between them, looks only where they change (looks.h) and runs of
// one glyph repeated by the terminal where it can (glyph_runs.h); and the
// border around a placed screen. All of one update collects in one string,
// written at once.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "console/screen.h"
#include "platform/terminal/paint/glyph_tables.h"
#include "platform/terminal/paint/painter.h"

namespace qm {

// Every cell of the terminal blank in the default colours.
void paint_clear(Painter& p);

// The terminal's cursor home in the default colours, for an update that
// paints every cell (covers_terminal): no erase before it.
void paint_home(Painter& p);
// Whether the placed screen covers the whole terminal.
bool covers_terminal(const Painter& p);

// What the terminal shows of the cells painted before an update: the 80 x
// 25 cells, where the placement they were painted with put them (a terminal
// of 24 lines left one row out), and the attributes whose look is other now
// (the monochrome pair turned over).
struct DrawnFrame {
  const Cell* cells = nullptr;
  Placement place;
  std::bitset<256> changed_looks;
};

// Every one of the 80 x 25 cells, where the placement puts them.
void paint_whole_frame(Painter& p, const PaintTables& t, const Cell* model);

// The cells that differ from what the terminal shows of `drawn`: rows that
// stand on another terminal row now and cells whose look changed are
// painted again. False when nothing differs.
bool paint_frame_changes(Painter& p, const PaintTables& t, const Cell* model,
                         const DrawnFrame& drawn);

// The area of the terminal around the placed screen, in `look`.
void paint_border(Painter& p, uint16_t look);

// Where the update is to leave the cursor: a screen cell, where the
// placement shows it; none when the terminal leaves the cell's row out.
// Set before the cells are painted, so that their order counts the move.
void aim_cursor(Painter& p, int row, int col);

// The cursor to where the update is to leave it, by the cheapest move;
// nothing when it stands there already or has no such cell. Where the
// terminal saves the cursor with its look (ESC 7), the cell is saved once
// it is reached, unless it is saved already: the next update that goes back
// there (a clock tick) does it with ESC 8.
void paint_rest(Painter& p);

}  // namespace qm
