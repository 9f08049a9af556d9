// Paints random screen models for one of a few terminfo entries, in full
// and then as an update, plays the bytes through a small VT model and
// checks that the model shows the screen (and the border around it).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/paint/screen_placement.h"
#include "support/paint_check.h"

namespace {

using qm::Cell;
using qm::ColourDepth;
using qm::kCols;
using qm::kRows;

struct Entry {
  const char* term;
  bool utf8;
  ColourDepth depth;
  bool no_rep;                  // the repeat capability taken away
  bool in_multiplexer = false;  // $TMUX set
  bool no_xenl = false;         // wraps at once after the last column
};

const Entry kEntries[] = {
    {"xterm-256color", true, ColourDepth::Indexed256, false},
    {"xterm-256color", false, ColourDepth::Ansi16, false},
    {"xterm-256color", true, ColourDepth::Ansi16, true},
    {"tmux-256color", true, ColourDepth::Indexed256, false},
    {"screen", false, ColourDepth::Ansi8, false},
    {"linux", false, ColourDepth::Ansi8, false},
    {"vt220", false, ColourDepth::Monochrome, false},
    {"xterm-256color", true, ColourDepth::Monochrome, false},
    {"xterm-256color", true, ColourDepth::Indexed256, false, true},
    {"xterm-256color", false, ColourDepth::Ansi16, false, true},
    {"xterm-256color", true, ColourDepth::Indexed256, false, false, true},
    {"screen", true, ColourDepth::Ansi8, false},
};

// The entries, loaded once; a missing one is left out.
const std::vector<qmtest::Painting>& paintings() {
  static const std::vector<qmtest::Painting> all = [] {
    std::vector<qmtest::Painting> out;
    for (const Entry& e : kEntries) {
      qmtest::Painting p;
      if (!qmtest::load_painting(e.term, e.utf8, e.depth, p, e.in_multiplexer)) continue;
      if (e.no_rep) p.sequences.rep = qm::kRepNone;
      if (e.no_xenl) p.sequences.xenl = false;
      out.push_back(p);
    }
    if (out.empty()) {
      std::fprintf(stderr, "no terminfo entries\n");
      std::abort();
    }
    return out;
  }();
  return all;
}

// Reads the input a byte at a time; 0 once it has run out.
struct Input {
  const uint8_t* data;
  std::size_t size, at = 0;
  uint8_t byte() { return at < size ? data[at++] : 0; }
  bool more() const { return at < size; }
};

// Runs of (glyph, attribute, length) until the screen is full or the
// input runs out; the rest stays as it was.
void fill_runs(Input& in, std::vector<Cell>& frame, std::size_t from, std::size_t count) {
  std::size_t i = from;
  const std::size_t end = std::min(frame.size(), from + count);
  while (i < end && in.more()) {
    const Cell c{in.byte(), in.byte()};
    for (int n = in.byte() % 64 + 1; n > 0 && i < end; --n) frame[i++] = c;
  }
}

// Part of a row moved along by up to four cells, the cells that come in
// from one (glyph, attribute): what a centred message that grows or
// shrinks does to its row.
void move_row(Input& in, std::vector<Cell>& frame) {
  const int row = in.byte() % kRows, at = in.byte() % kCols, by = in.byte() % 9 - 4;
  const Cell fill{in.byte(), in.byte()};
  Cell* cells = frame.data() + row * kCols;
  const std::vector<Cell> was(cells, cells + kCols);
  for (int c = at; c < kCols; ++c) {
    const int from = c - by;
    cells[c] = from >= at && from < kCols ? was[static_cast<std::size_t>(from)] : fill;
  }
}

void check(const qmtest::VtModel& t, const qmtest::Painting& s, const std::vector<Cell>& frame,
           uint8_t border, const char* when) {
  const std::string diff = qmtest::first_difference(t, s, frame, border);
  if (diff.empty()) return;
  std::fprintf(stderr, "%s: %s\n", when, diff.c_str());
  std::abort();
}

}  // namespace

// Input: the entry, extra rows and columns of the terminal, the border
// colour, the first screen as runs, then patches for each update: runs,
// or part of a row moved along, and the cell the cursor is to end on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& all = paintings();
  Input in{data, size};
  const qmtest::Painting& s = all[in.byte() % all.size()];
  // From 24 lines (one model row left out) to centred in a larger terminal.
  const int lines = kRows - 1 + in.byte() % 7, cols = kCols + in.byte() % 24;
  const uint8_t border = in.byte() & 15;
  const std::size_t cells = static_cast<std::size_t>(kRows * kCols);

  std::vector<Cell> frame(cells, Cell{' ', 0x07});
  const std::size_t first_length = static_cast<std::size_t>(in.byte()) * 16;
  fill_runs(in, frame, 0, first_length == 0 ? cells : first_length);

  qmtest::VtModel t = qmtest::terminal_for(s, lines, cols);
  qm::Painter p;
  p.sequences = &s.sequences;
  p.lines = lines;
  p.cols = cols;
  p.place = qm::place_screen(lines, cols);
  qm::paint_clear(p);
  qm::paint_border(p, qm::border_look(border, s.depth));
  qm::paint_whole_frame(p, s.tables, frame.data());
  t.play(p.out);
  check(t, s, frame, border, "full paint");

  while (in.more()) {
    std::vector<Cell> next = frame;
    for (int patches = in.byte() % 8 + 1; patches > 0 && in.more(); --patches) {
      const uint8_t kind = in.byte();
      if (kind >= 0xC0) {
        move_row(in, next);
        continue;
      }
      const std::size_t at = (static_cast<std::size_t>(kind) << 8 | in.byte()) % cells;
      fill_runs(in, next, at, static_cast<std::size_t>(in.byte()) + 1);
    }
    // Each update ends with the cursor on a cell, as the platform's do.
    const int rest_row = in.byte() % kRows, rest_column = in.byte() % kCols;
    p.out.clear();
    p.saved_row = p.saved_column = p.saved_look = -1;
    qm::aim_cursor(p, rest_row, rest_column);
    qm::paint_frame_changes(p, s.tables, next.data(), qm::DrawnFrame{frame.data(), p.place, {}});
    qm::paint_rest(p);
    t.play(p.out);
    frame = next;
    check(t, s, frame, border, "update");
    if (p.rest_row >= 0 &&
        (t.row != p.rest_row || t.col != p.rest_column || p.row != t.row || p.col != t.col)) {
      std::fprintf(stderr, "the cursor at %d,%d (painter %d,%d), not at %d,%d\n", t.row, t.col,
                   p.row, p.col, p.rest_row, p.rest_column);
      std::abort();
    }
  }
  return 0;
}
