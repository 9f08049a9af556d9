#include "platform/terminal/paint/glyph_runs.h"

#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"

namespace qm {

namespace {

// Where the cursor waits to wrap, the glyph starts the next row.
void take_the_wrap(Painter& p) {
  if (p.col < p.cols) return;
  ++p.row;
  p.col = 0;
}

// Writing the bottom-right cell scrolls a terminal that wraps at once: its
// margins are turned off for the run where it can, else the last cell is
// left out. True when the margins were turned off.
bool guard_the_corner(Painter& p, int& n) {
  const PaintSequences& sequences = *p.sequences;
  if (!(p.row == p.lines - 1 && p.col + n >= p.cols && sequences.am && !sequences.xenl))
    return false;
  if (!sequences.rmam.empty() && !sequences.smam.empty()) {
    p.out += sequences.rmam;
    return true;
  }
  --n;
  return false;
}

std::size_t decimal_digits(int n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// The glyph once and the terminal's repeat for the other n - 1, where that
// is shorter than the copies; false when the copies are to be sent.
bool repeat(Painter& p, const char* glyph, int length, int n) {
  const PaintSequences& sequences = *p.sequences;
  const auto len = static_cast<std::size_t>(length);
  const bool ascii = length == 1 && static_cast<unsigned char>(glyph[0]) < 0x80 &&
                     !(p.look >= 0 && (p.look & kLookLineDrawing));
  // A multiplexer drops a repeat after anything but ASCII.
  if (n < 2 || (!ascii && sequences.rep_ascii)) return false;
  const std::size_t copies = len * static_cast<std::size_t>(n);
  if (sequences.rep == kRepAnsi) {
    // The glyph, then CSI n-1 b.
    if (len + 3 + decimal_digits(n - 1) >= copies) return false;
    p.out.append(glyph, len);
    p.out += "\033[";
    append_number(p.out, n - 1);
    p.out += 'b';
    return true;
  }
  if (sequences.rep == kRepOther && length == 1) {
    // The other form takes one byte.
    TerminfoVariables after = p.variables;
    const std::string rep = sequences.terminal.filled(TerminalString::Rep, after,
                                                      static_cast<unsigned char>(glyph[0]), n);
    if (rep.size() >= copies) return false;
    p.out += rep;
    p.variables = after;
    return true;
  }
  return false;
}

void copies(Painter& p, const char* glyph, int length, int n) {
  if (length == 1) {
    p.out.append(static_cast<std::size_t>(n), glyph[0]);
    return;
  }
  for (int k = 0; k < n; ++k) p.out.append(glyph, static_cast<std::size_t>(length));
}

// Where the cursor stands after `n` glyphs from where it stood. Past the
// last column a terminal with xenl waits to wrap, and a run may go on over
// the row ends to the rows below; one without xenl has wrapped (never from
// the last row: see guard_the_corner); without am where the cursor stands
// differs between terminals.
void advance(Painter& p, int n, bool margins) {
  const PaintSequences& sequences = *p.sequences;
  p.col += n;
  if (margins) {
    p.out += sequences.smam;
    p.row = p.col = -1;  // where the cursor stands differs between terminals
  } else if (p.col < p.cols) {
    return;
  } else if (sequences.am && sequences.xenl) {
    const int last = p.col - 1;  // the last glyph's place counted from the row's start
    p.row += last / p.cols;
    p.col = last % p.cols + 1;
  } else if (sequences.am && p.row + 1 < p.lines) {
    ++p.row;
    p.col = 0;
  } else {
    p.row = p.col = -1;
  }
}

// `n` glyphs from the cursor: the repeat where it is shorter, else copies.
void paint_piece(Painter& p, const char* glyph, int length, int n) {
  const bool margins = guard_the_corner(p, n);
  if (!repeat(p, glyph, length, n)) copies(p, glyph, length, n);
  advance(p, n, margins);
}

}  // namespace

void paint_glyphs(Painter& p, const char* glyph, int length, int n) {
  // One glyph inside a row, the most common case: no wrap, no repeat.
  if (n == 1 && p.row >= 0 && p.col >= 0 && p.col + 1 < p.cols) {
    p.out.append(glyph, static_cast<std::size_t>(length));
    ++p.col;
    return;
  }
  if (n <= 0 || p.row < 0 || p.col < 0) return;
  take_the_wrap(p);
  // A run over row ends goes a row at a time: VTE and tmux end a repeat at
  // the row's end, where xterm would go on to the next row.
  while (p.col + n > p.cols && p.row >= 0 && p.row + 1 < p.lines && p.sequences->am &&
         p.sequences->xenl) {
    const int piece = p.cols - p.col;
    paint_piece(p, glyph, length, piece);
    n -= piece;
    take_the_wrap(p);
  }
  paint_piece(p, glyph, length, n);
}

}  // namespace qm
