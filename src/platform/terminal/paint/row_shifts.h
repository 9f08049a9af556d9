// Cells that moved along a row, as a centred message does when it grows or
// shrinks by a cell or two: the terminal's insert or delete character moves
// them for a few bytes, and only the cells that still differ are painted.
#pragma once

#include <vector>

#include "console/screen.h"
#include "platform/terminal/paint/glyph_tables.h"
#include "platform/terminal/paint/painter.h"

namespace qm {

// One row's move: from screen column `at` on, the cells move `by` columns
// right (blanks inserted at `at`, the last cells pushed off the row) or,
// when negative, left (the cells at `at` deleted, blanks coming in at the
// right edge).
struct RowShift {
  int row = 0;  // screen row
  int at = 0;
  int by = 0;
};

// For each changed row, the move of what the terminal shows that leaves
// clearly fewer cells to paint than the row's changes, if any. None where
// the terminal cannot insert and delete characters, or where the screen
// does not reach the terminal's right edge (a move would pull the border
// in).
std::vector<RowShift> find_shifts(const Painter& p, const Cell* model, const Cell* drawn);

// Sends the moves, and makes `shown` (a copy of the cells drawn) what the
// terminal shows after them. The blanks that come in are given the look of
// the model's blanks there where the terminal fills them so; any other
// blank is marked as differing from the model, so that it is painted.
void paint_shifts(Painter& p, const PaintTables& t, const std::vector<RowShift>& shifts,
                  const Cell* model, Cell* shown);

}  // namespace qm
