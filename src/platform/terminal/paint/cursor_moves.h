// Cursor moves at the least cost in bytes: backspaces, a carriage return
// and line feed, a move along the row or to a column, an absolute move, or
// none where the terminal's own wrap takes the cursor there.
#pragma once

#include <string>

#include "platform/terminal/paint/painter.h"

namespace qm {

// The cheapest bytes that take the cursor from where the painter has it to
// a cell: an absolute move, back to the cell the terminal saved while the
// look is the one saved with it, or from a known cell (not waiting to wrap)
// backspaces, a carriage return, a line feed, a move along the row or to a
// column. Sends nothing; `variables`, where given, are left as the move
// chosen leaves the terminal's static variables.
std::string move_bytes(const Painter& p, int row, int col, TerminfoVariables* variables = nullptr);

// Puts the cursor at a cell, by the cheapest move the terminal has, first
// leaving the line-drawing set and, where the terminal cannot move safely
// in them, the attributes.
void paint_move(Painter& p, int row, int col);

// Where the next glyph is to go: nothing to send when the terminal's wrap
// takes it there.
void move_for_glyph(Painter& p, int row, int col);

}  // namespace qm
