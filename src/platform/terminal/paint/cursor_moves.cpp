/*
 * Finds the shortest byte string that takes the cursor to a cell and keeps the painter's position
 * and look in step with what is sent. paint_move first leaves the line-drawing set and unsafe
 * attributes, because move_bytes compares the resulting look with the saved one. move_for_glyph
 * comes before a glyph and leaves a pending wrap to do the move.
 */
#include "platform/terminal/paint/cursor_moves.h"

#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"

namespace qm {

namespace {

void append_csi(std::string& out, int n, char final) {
  out += "\033[";
  append_number(out, n);
  out += final;
}

// CSI row ; column H with a 1 left out: "ESC [ ; 79 H" is row 1, column
// 79, "ESC [ H" the top-left cell.
std::string ansi_cursor_to(int row, int col) {
  std::string s = "\033[";
  if (row > 0) append_number(s, row + 1);
  if (col > 0) {
    s += ';';
    append_number(s, col + 1);
  }
  s += 'H';
  return s;
}

}  // namespace

std::string move_bytes(const Painter& p, int row, int col, TerminfoVariables* variables) {
  const PaintSequences& sequences = *p.sequences;
  TerminfoVariables after = p.variables;
  std::string best =
      sequences.cup_ansi ? ansi_cursor_to(row, col) : sequences.terminal.cursor_to(row, col, after);
  if (variables != nullptr) *variables = after;
  const auto consider = [&best, &p, variables](std::string s) {
    // Only a strictly shorter string wins, so a tie keeps the earlier candidate; an empty one
    // means the move does not apply.
    if (s.empty() || s.size() >= best.size()) return;
    best = std::move(s);
    if (variables != nullptr) *variables = p.variables;  // the absolute move is not sent
  };
  if (sequences.decsc && p.saved_row == row && p.saved_column == col && p.saved_look >= 0 &&
      p.look == p.saved_look)
    consider("\0338");
  const bool known = p.row >= 0 && p.col >= 0 && p.col < p.cols;
  if (!known) return best;
  std::string s;
  if (p.row == row) {
    if (col > p.col && sequences.cuf_ansi) append_csi(s, col - p.col, 'C');
    consider(std::move(s));
    s.clear();
    // Three backspaces beat the 4 bytes of ESC [ 3 D; a fourth would only equal ESC [ 4 D.
    if (col < p.col && sequences.bs && p.col - col < 4)
      s.assign(static_cast<std::size_t>(p.col - col), '\b');
    consider(std::move(s));
    s.clear();
    if (col < p.col && sequences.cub_ansi) append_csi(s, p.col - col, 'D');
    consider(std::move(s));
    s.clear();
    if (sequences.hpa_ansi) append_csi(s, col + 1, 'G');
    consider(std::move(s));
    s.clear();
  }
  if (sequences.cr && (p.row == row || (p.row + 1 == row && sequences.nl))) {
    s = p.row == row ? "\r" : "\r\n";
    // The return leaves column 0, so `col` itself is the count to move right.
    if (col > 0) {
      if (!sequences.cuf_ansi) return best;
      append_csi(s, col, 'C');
    }
    consider(std::move(s));
  }
  return best;
}
void move_for_glyph(Painter& p, int row, int col) {
  // The recorded position stays at the row's end until paint_glyphs takes the wrap. The last row
  // is excluded, as there is no row below to wrap to.
  if (p.row >= 0 && p.col == p.cols && col == 0 && row == p.row + 1 && row < p.lines) return;
  paint_move(p, row, col);
}
void paint_move(Painter& p, int row, int col) {
  if (p.row == row && p.col == col) return;
  const PaintSequences& sequences = *p.sequences;
  if (p.look >= 0 && (p.look & kLookLineDrawing)) {
    if (sequences.rmacs.empty()) {
      p.out += sequences.plain;
      p.look = kLookPlain;
    } else {
      p.out += sequences.rmacs;
      p.look &= ~kLookLineDrawing;
    }
  }
  if (!sequences.msgr && p.look >= 0 && (p.look & kLookAttributes)) {
    // `plain` drops the colours too, so the whole look is reset and the next paint_look sends them
    // again.
    p.out += sequences.plain;
    p.look = kLookPlain;
  }
  p.out += move_bytes(p, row, col, &p.variables);
  p.row = row;
  p.col = col;
}
}  // namespace qm
