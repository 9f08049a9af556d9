// The renderer's sequences for one terminfo entry, and what a VT model
// playing them must show for each cell of the screen model: shared by the
// renderer's tests and its fuzz target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/screen.h"
#include "platform/terminal/termcaps.h"
#include "platform/terminal/termcolours.h"
#include "platform/terminal/termgeometry.h"
#include "platform/terminal/termpaint.h"
#include "support/vtmodel.h"

namespace qmtest {

struct Painting {
  qm::PaintCaps caps;
  qm::PaintTables tables;
  qm::ColourDepth depth = qm::ColourDepth::Mono;
};

// The entry of `term`, with UTF-8 glyphs or the line-drawing set, inside a
// multiplexer ($TMUX set) or not; false when the entry is missing.
inline bool loadpainting(const char* term, bool utf8, qm::ColourDepth depth, Painting& out,
                         bool inmultiplexer = false) {
  auto terminal = std::make_shared<qm::TerminalCaps>();
  if (!terminal->load(2, term)) return false;
  out.depth = depth;
  out.caps = qm::loadpaintcaps(terminal, depth);
  out.tables = qm::painttables(*terminal, utf8, depth);
  out.caps.repascii =
      qm::repeatsasciionly(term, inmultiplexer ? "/tmp/tmux-0/default" : nullptr, nullptr);
  return true;
}

// A terminal model that behaves as the one painted for: a multiplexer
// repeats only ASCII, a terminal without xenl wraps at once.
inline VtModel terminalfor(const Painting& s, int lines, int cols) {
  VtModel t(lines, cols);
  t.repasciionly = s.caps.repascii;
  t.xenl = s.caps.xenl || !s.caps.am;
  return t;
}

inline int colournumber(int pc, qm::ColourDepth depth) {
  return depth == qm::ColourDepth::Mono ? -1 : qm::terminalcolour(pc, depth);
}

// What a cell of the screen model must show.
inline VtCell expectedcell(const Painting& s, qm::Cell cell) {
  const qm::CellLook l = qm::celllook(cell.attr, s.depth);
  VtCell e;
  e.text.assign(s.tables.glyph[cell.ch].data(), s.tables.glyphlength[cell.ch]);
  if (l.colour) {
    e.fg = colournumber(l.fg, s.depth);
    e.bg = colournumber(l.bg, s.depth);
  }
  e.bold = l.bold;
  e.blink = l.blink;
  e.reverse = l.reverse;
  e.underline = l.underline;
  e.linedrawing = s.tables.linedrawing[cell.ch];
  return e;
}

inline std::string describe(const VtCell& c) {
  return "'" + c.text + "' fg " + std::to_string(c.fg) + " bg " + std::to_string(c.bg) +
         (c.bold ? " bold" : "") + (c.blink ? " blink" : "") + (c.reverse ? " reverse" : "") +
         (c.underline ? " underline" : "") + (c.linedrawing ? " line-drawing" : "");
}

// The first cell of the terminal that does not show the frame (the 80 x 25
// model where the placement for the terminal's size puts it, the border
// colour around it), or what the model
// did not understand; empty when the terminal shows the frame. What does
// not show on a blank (its foreground, bold, blink) is not compared.
inline std::string firstdifference(const VtModel& t, const Painting& s,
                                   const std::vector<qm::Cell>& frame, uint8_t border) {
  if (!t.error.empty()) return "not understood: " + t.error;
  const qm::Placement place = qm::placescreen(t.lines, t.cols);
  for (int r = 0; r < t.lines; ++r)
    for (int c = 0; c < t.cols; ++c) {
      VtCell want;
      VtCell got = t.at(r, c);
      // A terminal of 24 lines leaves out one model row.
      const int row = r - place.top + (place.hidden >= 0 && r - place.top >= place.hidden ? 1 : 0);
      const int col = c - place.left;
      const bool inside = row >= 0 && row < qm::kRows && col >= 0 && col < qm::kCols;
      if (inside) want = expectedcell(s, frame[static_cast<std::size_t>(row * qm::kCols + col)]);
      if (!inside && s.depth != qm::ColourDepth::Mono) {
        want.bg = colournumber(border & 15, s.depth);
        got.fg = -1;
      } else if (want.text == " " && !want.underline && !want.reverse) {
        got.fg = want.fg;
        got.bold = want.bold;
        got.blink = want.blink;
      }
      if (!(got == want))
        return std::string(inside ? "cell " : "border at ") + std::to_string(r) + "," +
               std::to_string(c) + ": shows " + describe(got) + ", wants " + describe(want);
    }
  return {};
}

}  // namespace qmtest
