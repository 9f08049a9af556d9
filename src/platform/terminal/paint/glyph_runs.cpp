#include "platform/terminal/paint/glyph_runs.h"

#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"

namespace qm {

void paint_glyphs(Painter& p, const char* glyph, int length, int n) {
  // One glyph inside a row, the most common case: no wrap, no repeat.
  if (n == 1 && p.row >= 0 && p.col >= 0 && p.col + 1 < p.cols) {
    p.out.append(glyph, static_cast<std::size_t>(length));
    ++p.col;
    return;
  }
  const PaintSequences& sequences = *p.sequences;
  if (n <= 0 || p.row < 0 || p.col < 0) return;
  if (p.col >= p.cols) {  // waiting to wrap: this glyph starts the next row
    ++p.row;
    p.col = 0;
  }
  // Writing the bottom-right cell scrolls a terminal that wraps at once.
  bool margins = false;
  if (p.row == p.lines - 1 && p.col + n >= p.cols && sequences.am && !sequences.xenl) {
    if (!sequences.rmam.empty() && !sequences.smam.empty()) {
      p.out += sequences.rmam;
      margins = true;
    } else {
      --n;
    }
  }
  const auto len = static_cast<std::size_t>(length);
  const bool ascii = length == 1 && static_cast<unsigned char>(glyph[0]) < 0x80 &&
                     !(p.look >= 0 && (p.look & kLookLineDrawing));
  bool repeated = false;
  // A multiplexer drops a repeat after anything but ASCII; the other form
  // takes one byte.
  if (n >= 2 && (ascii || !sequences.rep_ascii) && sequences.rep == kRepAnsi) {
    // The glyph, then CSI n-1 b, where that is shorter than the copies.
    const int more = n - 1;
    const std::size_t digits = more < 10 ? 1 : more < 100 ? 2 : more < 1000 ? 3 : 10;
    if (len + 3 + digits < len * static_cast<std::size_t>(n)) {
      p.out.append(glyph, len);
      p.out += "\033[";
      append_number(p.out, more);
      p.out += 'b';
      repeated = true;
    }
  } else if (n >= 2 && (ascii || !sequences.rep_ascii) && sequences.rep == kRepOther &&
             length == 1) {
    // The other form takes one byte.
    TerminfoVariables after = p.variables;
    const std::string rep = sequences.terminal.filled(TerminalString::Rep, after,
                                                      static_cast<unsigned char>(glyph[0]), n);
    if (rep.size() < len * static_cast<std::size_t>(n)) {
      p.out += rep;
      p.variables = after;
      repeated = true;
    }
  }
  if (!repeated) {
    if (length == 1) p.out.append(static_cast<std::size_t>(n), glyph[0]);
    else
      for (int k = 0; k < n; ++k) p.out.append(glyph, len);
  }
  p.col += n;
  if (margins) {
    p.out += sequences.smam;
    p.row = p.col = -1;  // where the cursor stands differs between terminals
  } else if (p.col >= p.cols) {
    // Past the last column a terminal with xenl waits to wrap; one without
    // has wrapped (never from the last row: see above); without am where
    // the cursor stands differs between terminals.
    if (sequences.am && sequences.xenl) {
      p.col = p.cols;
    } else if (sequences.am && p.row + 1 < p.lines) {
      ++p.row;
      p.col = 0;
    } else {
      p.row = p.col = -1;
    }
  }
}
}  // namespace qm
