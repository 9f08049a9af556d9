#include "platform/terminal/paint/row_shifts.h"

#include <array>
#include <cstdlib>

#include "platform/terminal/paint/cursor_moves.h"
#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/paint/looks.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"

namespace qm {

namespace {

// The farthest a row's cells are looked for, either way.
constexpr int kFarthest = 4;
// A move must leave at least this many cells fewer to paint to be tried:
// it costs a cursor move and a sequence of its own.
constexpr int kWorthTrying = 4;
// An update of more rows than this opens or closes a box rather than moves
// a message: no moves are looked for.
constexpr int kMaxRows = 6;

bool blank_glyph(const PaintTables& t, uint8_t ch) {
  return t.glyph_length[ch] == 1 && t.glyph[ch][0] == ' ' && !t.line_drawing[ch];
}

// The column whose cell shows at column `c` after the move; -1 for a blank
// that came in.
int source(const RowShift& s, int c) {
  if (c < s.at) return c;
  if (s.by > 0) return c < s.at + s.by ? -1 : c - s.by;
  return c - s.by < kCols ? c - s.by : -1;
}

// The cells from `at` on that still differ from the model after the move,
// every blank that came in counted.
int left_over(const Cell* row, const Cell* was, const RowShift& s) {
  int n = 0;
  for (int c = s.at; c < kCols; ++c) {
    const int from = source(s, c);
    if (from < 0 || !(row[c] == was[from])) ++n;
  }
  return n;
}

// The look the terminal fills the blanks with: the model's blank where
// they come in, where its look has no attributes and the terminal fills
// with the background (or the look is the default one); -1 for none.
int fill_look(const Painter& p, const PaintTables& t, Cell cell) {
  const uint16_t look = look_of(t, cell);
  if (!blank_glyph(t, cell.character) || (look & (kLookAttributes | kLookLineDrawing)) != 0)
    return -1;
  return p.sequences->bce || look == kLookPlain ? look : -1;
}

// Rows of the model that differ from those drawn.
int changed_rows(const Cell* model, const Cell* drawn) {
  int n = 0;
  for (int r = 0; r < kRows; ++r)
    n += same_cells(model + r * kCols, drawn + r * kCols, kCols) ? 0 : 1;
  return n;
}

// The move of row `r` that leaves clearly fewer cells to paint than its
// changes from the first changed cell on; `by` 0 for none.
RowShift best_shift(const PaintSequences& sequences, const Cell* row, const Cell* was, int r) {
  int at = 0;
  while (at < kCols && row[at] == was[at]) ++at;
  RowShift best{r, at, 0};
  if (at == kCols) return best;
  int changed = 0;
  for (int c = at; c < kCols; ++c) changed += row[c] == was[c] ? 0 : 1;
  int fewest = changed - kWorthTrying;
  for (int by = -kFarthest; by <= kFarthest; ++by) {
    if (by == 0 || at + std::abs(by) >= kCols ||
        !(by > 0 ? sequences.ich_ansi : sequences.dch_ansi))
      continue;
    // The first changed cell is where the moved cells start, or the first
    // of them lands just after the blanks that come in.
    if (!(by > 0 ? row[at + by] == was[at] : row[at] == was[at - by])) continue;
    const RowShift s{r, at, by};
    const int left = left_over(row, was, s);
    if (left < fewest) {
      best = s;
      fewest = left;
    }
  }
  return best;
}

}  // namespace

std::vector<RowShift> find_shifts(const Painter& p, const Cell* model, const Cell* drawn) {
  std::vector<RowShift> found;
  const PaintSequences& sequences = *p.sequences;
  if ((!sequences.ich_ansi && !sequences.dch_ansi) || p.place.left + kCols != p.cols) return found;
  if (changed_rows(model, drawn) > kMaxRows) return found;
  for (int r = 0; r < kRows; ++r) {
    const Cell* row = model + r * kCols;
    const Cell* was = drawn + r * kCols;
    if (terminal_row(p.place, r) < 0 || same_cells(row, was, kCols)) continue;
    const RowShift best = best_shift(sequences, row, was, r);
    if (best.by != 0) found.push_back(best);
  }
  return found;
}

void paint_shifts(Painter& p, const PaintTables& t, const std::vector<RowShift>& shifts,
                  const Cell* model, Cell* shown) {
  for (const RowShift& s : shifts) {
    const Cell* row = model + s.row * kCols;
    Cell* cells = shown + s.row * kCols;
    const int n = std::abs(s.by);
    const int fill = fill_look(p, t, row[s.by > 0 ? s.at : kCols - n]);
    paint_move(p, terminal_row(p.place, s.row), p.place.left + s.at);
    if (fill >= 0) paint_look(p, static_cast<uint16_t>(fill));
    p.out += "\033[";
    if (n > 1) append_number(p.out, n);
    p.out += s.by > 0 ? '@' : 'P';
    // What the row shows now: a blank that came in is known where it looks
    // as the model's cell does (a blank's foreground does not show).
    std::array<Cell, kCols> before;
    for (int c = 0; c < kCols; ++c) before[static_cast<std::size_t>(c)] = cells[c];
    for (int c = s.at; c < kCols; ++c) {
      const int from = source(s, c);
      if (from >= 0) {
        cells[c] = before[static_cast<std::size_t>(from)];
        continue;
      }
      const bool known = fill >= 0 && blank_glyph(t, row[c].character) &&
                         (look_of(t, row[c]) & ~0x0F) == (fill & ~0x0F);
      cells[c] =
          known ? row[c] : Cell{static_cast<uint8_t>(row[c].character ^ 1), row[c].attribute};
    }
  }
}

}  // namespace qm
