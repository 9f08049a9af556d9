#include "platform/terminal/paint/update_planner.h"

#include <bitset>
#include <vector>

#include "platform/terminal/paint/cursor_moves.h"
#include "platform/terminal/paint/glyph_runs.h"
#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/paint/looks.h"
#include "platform/terminal/paint/row_shifts.h"

namespace qm {

namespace {

// Cells [from, to) of one row, from the cursor on.
void paint_span(Painter& p, const PaintTables& t, const Cell* row, int from, int to) {
  int c = from;
  while (c < to) {
    const Cell cell = row[c];
    const uint16_t look = look_of(t, cell);
    int n = 1;
    while (c + n < to && (row[c + n] == cell || (row[c + n].character == cell.character &&
                                                 look_of(t, row[c + n]) == look)))
      ++n;
    paint_look(p, look);
    paint_glyphs(p, t.glyph[cell.character].data(), t.glyph_length[cell.character], n);
    c += n;
  }
}

// Rewriting a few unchanged cells beats a cursor move when they take no
// more bytes than the move and need no change of look. `r` is the terminal
// row, `c` a screen column, `move` the bytes of the move.
bool bridge(const Painter& p, const PaintTables& t, const Cell* row, int r, int c,
            std::size_t move) {
  const int at = p.col - p.place.left;  // the cursor's screen column
  if (p.row != r || p.col < 0 || p.col >= p.cols || at < 0 || at >= c) return false;
  std::size_t bytes = 0;
  for (int k = at; k < c; ++k) {
    if (look_of(t, row[k]) != p.look) return false;
    bytes += t.glyph_length[row[k].character];
    if (bytes > move) return false;
  }
  return true;
}

// A run of changed cells: terminal row, screen row and columns [from, to).
struct Span {
  int terminal_row, row, from, to;
};

std::vector<Span> changed_spans(const Painter& p, const Cell* model, const Cell* drawn) {
  std::vector<Span> spans;
  for (int r = 0; r < kRows; ++r) {
    const int tr = terminal_row(p.place, r);
    if (tr < 0) continue;
    const Cell* row = model + r * kCols;
    const Cell* was = drawn ? drawn + r * kCols : nullptr;
    if (was && same_cells(row, was, kCols)) continue;
    int c = 0;
    while (c < kCols) {
      if (was && row[c] == was[c]) {
        ++c;
        continue;
      }
      int end = c + 1;
      while (end < kCols && !(was && row[end] == was[end])) ++end;
      spans.push_back({tr, r, c, end});
      c = end;
    }
  }
  return spans;
}

// The cursor to the start of a span: already there, over the unchanged
// cells before it, by the terminal's wrap, or by a move.
void reach(Painter& p, const PaintTables& t, const Cell* row, const Span& s) {
  const int left = p.place.left;
  if (p.row == s.terminal_row && p.col == left + s.from) return;
  const std::string move = move_bytes(p, s.terminal_row, left + s.from);
  if (bridge(p, t, row, s.terminal_row, s.from, move.size()))
    paint_span(p, t, row, p.col - left, s.from);
  else move_for_glyph(p, s.terminal_row, left + s.from);
}

// What reaching a span and taking its first look costs, in bytes.
std::size_t reach_cost(const Painter& p, const PaintTables& t, const Cell* model, const Span& s) {
  const int left = p.place.left;
  std::size_t cost = 0;
  if (!(p.row == s.terminal_row && p.col == left + s.from) &&
      !(p.row >= 0 && p.col == p.cols && s.from + left == 0 && s.terminal_row == p.row + 1))
    cost = move_bytes(p, s.terminal_row, left + s.from).size();
  Painter probe;  // the look alone, without a copy of the output so far
  probe.sequences = p.sequences;
  probe.look_changes = p.look_changes;
  probe.variables = p.variables;
  probe.look = p.look;
  paint_look(probe, look_of(t, model[s.row * kCols + s.from]));
  return cost + probe.out.size();
}

// Whether span `b` carries on from span `a` across a row end: the terminal
// wraps late (am and xenl) and the screen fills its rows, so the glyph
// after the last column of a row goes to the first of the next, and a run
// of one glyph may go on there.
bool carries_on(const Painter& p, const Span& a, const Span& b) {
  const PaintSequences& sequences = *p.sequences;
  return sequences.am && sequences.xenl && p.place.left == 0 && p.cols == kCols && a.to == kCols &&
         b.from == 0 && b.terminal_row == a.terminal_row + 1;
}

// The spans in order, top to bottom; those that carry on from each other
// across row ends painted as one stretch of cells.
void paint_in_order(Painter& p, const PaintTables& t, const Cell* model,
                    const std::vector<Span>& spans) {
  std::vector<Cell> stretch;
  for (std::size_t k = 0; k < spans.size();) {
    std::size_t end = k + 1;
    while (end < spans.size() && carries_on(p, spans[end - 1], spans[end])) ++end;
    const Span& first = spans[k];
    const Cell* row = model + first.row * kCols;
    reach(p, t, row, first);
    const Span& last = spans[end - 1];
    if (last.row - first.row == static_cast<int>(end - 1 - k)) {
      // Rows one after the other in the model too: its cells in a row.
      paint_span(p, t, row, first.from, (last.row - first.row) * kCols + last.to);
    } else {
      // Across the row a 24-line terminal leaves out.
      stretch.clear();
      for (std::size_t i = k; i < end; ++i) {
        const Cell* cells = model + spans[i].row * kCols;
        stretch.insert(stretch.end(), cells + spans[i].from, cells + spans[i].to);
      }
      paint_span(p, t, stretch.data(), 0, static_cast<int>(stretch.size()));
    }
    k = end;
  }
}

// The spans nearest first: the next is the one cheapest to reach and start,
// which keeps a look for all the spans that have it (a bar moving on a menu
// paints the old bar's row, the new one's and the bottom line in three
// looks, whichever order is cheaper).
void paint_nearest(Painter& p, const PaintTables& t, const Cell* model, std::vector<Span> spans) {
  while (!spans.empty()) {
    std::size_t best = 0, best_cost = reach_cost(p, t, model, spans[0]);
    for (std::size_t k = 1; k < spans.size() && best_cost > 0; ++k) {
      const std::size_t cost = reach_cost(p, t, model, spans[k]);
      if (cost < best_cost) {
        best = k;
        best_cost = cost;
      }
    }
    const Span s = spans[best];
    spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(best));
    const Cell* row = model + s.row * kCols;
    reach(p, t, row, s);
    paint_span(p, t, row, s.from, s.to);
  }
}

// Beyond this many spans the nearest-first order is not tried: its cost
// grows with their square.
constexpr std::size_t kNearestSpans = 48;

// The bytes of an update so far and of the move to where it leaves the
// cursor.
std::size_t with_rest(const Painter& p) {
  if (p.rest_row < 0 || (p.row == p.rest_row && p.col == p.rest_column)) return p.out.size();
  return p.out.size() + move_bytes(p, p.rest_row, p.rest_column).size();
}

}  // namespace

namespace {

// The changed cells painted in the cheaper of the two orders.
void paint_changes(Painter& p, const PaintTables& t, const Cell* model, const Cell* drawn,
                   const std::vector<Span>& spans) {
  if (!drawn || spans.size() == 1 || spans.size() > kNearestSpans) {
    paint_in_order(p, t, model, spans);
    return;
  }
  Painter nearest = p;
  paint_in_order(p, t, model, spans);
  paint_nearest(nearest, t, model, spans);
  if (with_rest(nearest) < with_rest(p)) p = std::move(nearest);
}

// A painter that starts where `p` stands, with no output of its own yet:
// a copy of all of it but the output so far.
Painter starting_at(Painter& p) {
  std::string out;
  out.swap(p.out);
  Painter q = p;
  out.swap(p.out);
  return q;
}

// The changes painted from `start` (its output so far kept) in the
// cheaper of the orders; where rows moved along, also their moves first and
// what still differs after them, where that is shorter.
Painter cheapest(const Painter& start, const PaintTables& t, const Cell* model, const Cell* drawn,
                 const std::vector<Span>& spans, const std::vector<RowShift>& shifts) {
  Painter chosen = start;
  paint_changes(chosen, t, model, drawn, spans);
  if (!shifts.empty()) {
    std::vector<Cell> shown(drawn, drawn + kRows * kCols);
    Painter shifted = start;
    paint_shifts(shifted, t, shifts, model, shown.data());
    paint_changes(shifted, t, model, shown.data(), changed_spans(start, model, shown.data()));
    if (with_rest(shifted) < with_rest(chosen)) chosen = std::move(shifted);
  }
  return chosen;
}

// Where the terminal saves the cursor with its look, the plan that saves
// the cell the update starts on, to come back there with ESC 8: tried for
// small updates that do not start on the saved cell already (on a larger
// one the few bytes saved do not pay for planning it twice).
bool saving_pays(const Painter& p, const Cell* drawn, std::size_t spans) {
  constexpr std::size_t kFewSpans = 16;
  const bool saved_here = p.saved_row == p.row && p.saved_column == p.col && p.saved_look == p.look;
  return p.sequences->decsc && drawn != nullptr && spans <= kFewSpans && p.rest_row >= 0 &&
         p.row >= 0 && p.col >= 0 && p.col < p.cols && p.look >= 0 && !saved_here;
}

Painter saving_start(Painter& p) {
  Painter start = starting_at(p);
  start.out = "\0337";
  start.saved_row = p.row;
  start.saved_column = p.col;
  start.saved_look = p.look;
  return start;
}

// The cells that differ from `drawn` (every cell when it is null), painted
// by the cheapest plan; `moves`: rows whose cells moved along may be moved
// by the terminal.
bool paint_cells(Painter& p, const PaintTables& t, const Cell* model, const Cell* drawn,
                 bool moves) {
  const std::vector<Span> spans = changed_spans(p, model, drawn);
  if (spans.empty()) return false;
  if (drawn == nullptr) {
    // Every cell: one plan only, painted straight into the output.
    paint_in_order(p, t, model, spans);
    return true;
  }
  const std::vector<RowShift> shifts =
      drawn && moves ? find_shifts(p, model, drawn) : std::vector<RowShift>{};
  Painter chosen = cheapest(starting_at(p), t, model, drawn, spans, shifts);
  if (saving_pays(p, drawn, spans.size())) {
    Painter saved = cheapest(saving_start(p), t, model, drawn, spans, shifts);
    if (with_rest(saved) < with_rest(chosen)) chosen = std::move(saved);
  }
  // The chosen painter started where `p` stands: it takes p's place, after
  // p's output so far.
  chosen.out.insert(0, p.out);
  p = std::move(chosen);
  return true;
}

// What each terminal row showed, as the screen row it stands for now: the
// cells of `drawn` moved to the rows the placement now puts them on.
std::vector<Cell> as_placed_now(const Painter& p, const DrawnFrame& drawn) {
  std::vector<Cell> shown(drawn.cells, drawn.cells + kRows * kCols);
  for (int r = 0; r < kRows; ++r) {
    const int from = screen_row(drawn.place, terminal_row(p.place, r));
    if (from >= 0 && from != r)
      std::copy(drawn.cells + from * kCols, drawn.cells + (from + 1) * kCols,
                shown.begin() + r * kCols);
  }
  return shown;
}

// A cell in a look that changed differs from the model whatever it holds.
void mark_changed_looks(const Cell* model, const std::bitset<256>& looks,
                        std::vector<Cell>& shown) {
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (looks[model[i].attribute] || looks[shown[i].attribute])
      shown[i] = Cell{static_cast<uint8_t>(model[i].character ^ 1), model[i].attribute};
}

}  // namespace

void paint_whole_frame(Painter& p, const PaintTables& t, const Cell* model) {
  paint_cells(p, t, model, nullptr, false);
}

bool paint_frame_changes(Painter& p, const PaintTables& t, const Cell* model,
                         const DrawnFrame& drawn) {
  const bool look_changed = drawn.changed_looks.any();
  if (drawn.place.hidden == p.place.hidden && !look_changed)
    return paint_cells(p, t, model, drawn.cells, true);
  std::vector<Cell> shown = as_placed_now(p, drawn);
  if (!look_changed) return paint_cells(p, t, model, shown.data(), true);
  // Such a cell is not known well enough to be moved along its row.
  mark_changed_looks(model, drawn.changed_looks, shown);
  return paint_cells(p, t, model, shown.data(), false);
}

void aim_cursor(Painter& p, int row, int col) {
  p.rest_row = terminal_row(p.place, row);
  p.rest_column = p.rest_row >= 0 ? p.place.left + col : -1;
}

void paint_rest(Painter& p) {
  if (p.rest_row < 0) return;
  paint_move(p, p.rest_row, p.rest_column);
  if (!p.sequences->decsc || p.look < 0 ||
      (p.saved_row == p.rest_row && p.saved_column == p.rest_column && p.saved_look == p.look))
    return;
  p.out += "\0337";
  p.saved_row = p.rest_row;
  p.saved_column = p.rest_column;
  p.saved_look = p.look;
}

void paint_home(Painter& p) {
  p.out += p.sequences->plain;
  p.look = kLookPlain;
  p.row = p.col = -1;
  paint_move(p, 0, 0);
}

bool covers_terminal(const Painter& p) {
  return p.place.top == 0 && p.place.left == 0 && p.cols == kCols && p.lines == shown_rows(p.place);
}

void paint_clear(Painter& p) {
  const PaintSequences& sequences = *p.sequences;
  p.out += sequences.plain;
  p.look = kLookPlain;
  if (!sequences.clear.empty()) {
    p.out += sequences.clear;  // which homes the cursor too
    p.row = p.col = 0;
  } else if (!sequences.ed.empty()) {
    paint_move(p, 0, 0);
    p.out += sequences.ed;
  } else {
    for (int r = 0; r < p.lines; ++r) {
      paint_move(p, r, 0);
      if (!sequences.el.empty()) p.out += sequences.el;
      else paint_glyphs(p, " ", 1, p.cols);
    }
  }
}

namespace {

// Cells [from, to) of terminal row `r` in `look`; erasing to the end of the
// line where that fills with the look.
void border_span(Painter& p, uint16_t look, bool erase, int r, int from, int to) {
  if (from >= to) return;
  if (erase && to == p.cols && !p.sequences->el.empty()) {
    paint_move(p, r, from);
    paint_look(p, look);
    p.out += p.sequences->el;
  } else {
    move_for_glyph(p, r, from);
    paint_look(p, look);
    paint_glyphs(p, " ", 1, to - from);
  }
}

}  // namespace

void paint_border(Painter& p, uint16_t look) {
  const PaintSequences& sequences = *p.sequences;
  const int top = p.place.top, left = p.place.left;
  const int bottom = top + shown_rows(p.place);  // first terminal row below the screen
  const int right = left + kCols;
  if (top == 0 && left == 0 && p.lines <= bottom && p.cols <= right) return;
  // Erasing fills with the current background only where the terminal
  // says so; the default look erases anywhere.
  const bool erase = sequences.bce || look == kLookPlain;
  for (int r = 0; r < top && r < p.lines; ++r) border_span(p, look, erase, r, 0, p.cols);
  for (int r = top; r < bottom && r < p.lines; ++r) {
    border_span(p, look, erase, r, 0, left);
    border_span(p, look, erase, r, right, p.cols);
  }
  if (p.lines <= bottom) return;
  if (erase && !sequences.ed.empty()) {
    paint_move(p, bottom, 0);
    paint_look(p, look);
    p.out += sequences.ed;
    return;
  }
  for (int r = bottom; r < p.lines; ++r) border_span(p, look, erase, r, 0, p.cols);
}

}  // namespace qm
