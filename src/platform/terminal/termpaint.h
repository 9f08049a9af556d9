// Building the bytes that bring a terminal from what it shows to a new
// frame: the cheapest cursor move (backspaces, carriage return, a column or
// an absolute move) or none where the terminal's own wrap carries a run to
// the next row, colours and attributes only where they change and in one
// sequence, runs of one glyph sent once and repeated by the terminal where
// it can (multiplexers repeat only ASCII). All of one update collects in one
// string, written at once.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen.h"
#include "platform/terminal/termgeometry.h"
#include "platform/terminal/termpaintcaps.h"
#include "platform/terminal/termtables.h"

namespace qm {

// One update being built: the output and what the terminal is known to be
// in (look and cursor, in terminal cells; -1 not known). A column of `cols`
// is the wait to wrap after the last column: the next glyph goes to the
// start of the next row.
struct Painter {
  const PaintCaps* caps = nullptr;
  int lines = 0, cols = 0;
  Placement place;  // where the screen stands on the terminal
  std::string out;
  int look = -1;
  int row = -1, col = -1;
};

// Puts the cursor at a cell, by the cheapest move the terminal has.
void paintmove(Painter& p, int row, int col);
void paintlook(Painter& p, uint16_t look);
// `n` copies of one glyph at the cursor, in the current look.
void paintglyphs(Painter& p, const char* glyph, int length, int n);
// Every cell of the terminal blank in the default colours.
void paintclear(Painter& p);

// The 80 x 25 cells, where the placement puts them: all of them when
// `drawn` is null, else those that differ from it. True when anything was
// painted.
bool paintcells(Painter& p, const PaintTables& t, const Cell* model, const Cell* drawn);

// The area of the terminal around the placed screen, in `look`.
void paintborder(Painter& p, uint16_t look);

}  // namespace qm
