// One update being built: the bytes so far and what the terminal is known
// to be in. The moves, looks and glyph runs each add to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/paint/paint_sequences.h"
#include "platform/terminal/paint/screen_placement.h"

namespace qm {

// A change of look the painter has sent before, kept with its bytes.
struct LookChange {
  int from = -2;  // the look before (-1 not known); -2 an empty slot
  uint16_t to = 0;
  std::string bytes;
};

// The last changes of look by a hash of both looks: a screen goes back and
// forth between a few looks, and each change costs a run of the string
// building and joining. A change made with a string that keeps state is
// never kept: its bytes depend on what went before.
struct LookChanges {
  std::array<LookChange, 64> slots;
};

// The output and what the terminal is known to be in (look and cursor, in
// terminal cells; -1 not known). A column of `cols` is the wait to wrap
// after the last column: the next glyph goes to the start of the next row.
struct Painter {
  const PaintSequences* sequences = nullptr;
  LookChanges* look_changes = nullptr;  // null: none kept
  // The terminal's static variables as the strings sent so far leave them.
  TerminfoVariables variables;
  int lines = 0, cols = 0;
  Placement place;  // where the screen stands on the terminal
  std::string out;
  int look = -1;
  int row = -1, col = -1;
  // The terminal cell the update is to leave the cursor on, -1: none; the
  // order of painting counts the move there.
  int rest_row = -1, rest_column = -1;
  // The cell and look the terminal saved (ESC 7) at the start of this
  // update, -1: none; ESC 8 takes the cursor back while the look is that.
  int saved_row = -1, saved_column = -1, saved_look = -1;
};

}  // namespace qm
