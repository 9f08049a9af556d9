// The renderer's sequences for one terminfo entry, and what a VT model
// playing them must show for each cell of the screen model: shared by the
// renderer's tests and its fuzz target.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/screen.h"
#include "platform/headless/headless_platform.h"
#include "platform/terminal/paint/colours.h"
#include "platform/terminal/paint/screen_placement.h"
#include "platform/terminal/paint/update_planner.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"
#include "support/vt_model.h"

namespace qmtest {

struct Painting {
  qm::PaintSequences sequences;
  qm::PaintTables tables;
  qm::ColourDepth depth = qm::ColourDepth::Monochrome;
};

// The entry of `term`, with UTF-8 glyphs or the line-drawing set, inside a
// multiplexer ($TMUX set) or not; false when the entry is missing.
inline bool load_painting(const char* term, bool utf8, qm::ColourDepth depth, Painting& out,
                          bool in_multiplexer = false) {
  qm::TerminalCapabilities terminal;
  if (!terminal.load(2, term)) return false;
  out.depth = depth;
  out.tables = qm::paint_tables(terminal, utf8, depth, qm::bold_brightens(term));
  out.sequences = qm::load_paint_sequences(std::move(terminal), depth);
  out.sequences.rep_ascii =
      qm::repeats_ascii_only(term, in_multiplexer ? "/tmp/tmux-0/default" : nullptr, nullptr);
  return true;
}

// A terminal model that behaves as the one painted for: a multiplexer
// repeats only ASCII, a terminal without xenl wraps at once.
inline VtModel terminal_for(const Painting& s, int lines, int cols) {
  VtModel t(lines, cols);
  t.rep_ascii_only = s.sequences.rep_ascii;
  t.xenl = s.sequences.xenl || !s.sequences.am;
  return t;
}

inline int colour_number(int pc, qm::ColourDepth depth) {
  return depth == qm::ColourDepth::Monochrome ? -1 : qm::terminal_colour(pc, depth);
}

// What a cell of the screen model must show; reverse video turned over
// for the attribute `turned` (qm::turned_attribute).
inline VtCell expected_cell(const Painting& s, qm::Cell cell, int turned = -1) {
  const bool bright = s.tables.bold_brightens;
  const qm::CellLook l = cell.attribute == turned ? qm::turned_look(cell.attribute, bright)
                                                  : qm::cell_look(cell.attribute, s.depth, bright);
  VtCell e;
  e.text.assign(s.tables.glyph[cell.character].data(), s.tables.glyph_length[cell.character]);
  if (l.colour) {
    e.foreground = colour_number(l.foreground, s.depth);
    e.background = colour_number(l.background, s.depth);
  }
  e.bold = l.bold;
  e.blink = l.blink;
  e.reverse = l.reverse;
  e.underline = l.underline;
  e.line_drawing = s.tables.line_drawing[cell.character];
  return e;
}

inline std::string describe(const VtCell& c) {
  return "'" + c.text + "' foreground " + std::to_string(c.foreground) + " background " +
         std::to_string(c.background) + (c.bold ? " bold" : "") + (c.blink ? " blink" : "") +
         (c.reverse ? " reverse" : "") + (c.underline ? " underline" : "") +
         (c.line_drawing ? " line-drawing" : "");
}

// The first cell of the terminal that does not show the frame (the 80 x 25
// model where the placement for the terminal's size puts it, the border
// colour around it; on 24 lines without the row `leave_out`, with reverse
// turned over for `turned`), or what the model did not understand; empty
// when the terminal shows the frame. What does not show on a blank (its
// foreground, bold, blink) is not compared.
inline std::string first_difference(const VtModel& t, const Painting& s,
                                    const std::vector<qm::Cell>& frame, uint8_t border,
                                    int leave_out = qm::kRows - 2, int turned = -1) {
  if (!t.error.empty()) return "not understood: " + t.error;
  const qm::Placement place = qm::place_screen(t.lines, t.cols, leave_out);
  for (int r = 0; r < t.lines; ++r)
    for (int c = 0; c < t.cols; ++c) {
      VtCell want;
      VtCell got = t.at(r, c);
      const int row = qm::screen_row(place, r);
      const int col = c - place.left;
      const bool inside = row >= 0 && row < qm::kRows && col >= 0 && col < qm::kCols;
      if (inside)
        want = expected_cell(s, frame[static_cast<std::size_t>(row * qm::kCols + col)], turned);
      if (!inside && s.depth != qm::ColourDepth::Monochrome) {
        want.background = colour_number(border & 15, s.depth);
        got.foreground = -1;
      } else if (want.text == " " && !want.underline && !want.reverse) {
        got.foreground = want.foreground;
        got.bold = want.bold;
        got.blink = want.blink;
      }
      if (!(got == want))
        return std::string(inside ? "cell " : "border at ") + std::to_string(r) + "," +
               std::to_string(c) + ": shows " + describe(got) + ", wants " + describe(want);
    }
  return {};
}

// One screen as the terminal showed it once painted.
struct ShownFrame {
  qm::Screen model;   // the screen presented
  int left_out = -1;  // the model row a terminal of 24 lines left out
  int turned = -1;    // the attribute shown with reverse turned over
  VtModel terminal{1, 1};
};

// Paints `screens` one after another on a terminal of `lines` x `cols` as
// the terminal platform does: for each the row left out and the monochrome
// look turned over, cells painted again where the terminal shows them on
// another row or in another look. Stops at the first screen the terminal
// does not show, with `error` saying why.
inline std::vector<ShownFrame> play_screens(const std::vector<qm::Screen>& screens, Painting s,
                                            int lines, int cols, std::string& error) {
  std::vector<ShownFrame> out;
  VtModel t = terminal_for(s, lines, cols);
  for (VtCell& cell : t.cells) cell.text = "#";  // what was there before: all painted over
  qm::Painter p;
  p.sequences = &s.sequences;
  p.lines = lines;
  p.cols = cols;
  std::vector<qm::Cell> drawn;
  int drawn_left_out = -1, turned = -1;
  for (std::size_t n = 0; n < screens.size() && error.empty(); ++n) {
    const qm::Screen& screen = screens[n];
    const std::vector<qm::Cell> frame(screen.cells().begin(), screen.cells().end());
    const int left_out = qm::row_to_leave_out(screen);
    const int turn =
        qm::turned_attribute(screen.standard, screen.enhanced, s.depth, s.tables.bold_brightens);
    std::bitset<256> looked_again;
    if (turn != turned) {
      qm::turn_reverse(s.tables, turned);
      qm::turn_reverse(s.tables, turn);
      for (const int attribute : {turned, turn})
        if (attribute >= 0) looked_again.set(static_cast<std::size_t>(attribute));
      turned = turn;
    }
    p.out.clear();
    p.place = qm::place_screen(lines, cols, left_out);
    if (n == 0) {
      // As the platform does: home without an erase where every cell is painted.
      if (qm::covers_terminal(p)) qm::paint_home(p);
      else qm::paint_clear(p);
      qm::paint_border(p, qm::border_look(screen.border, s.depth));
    } else if (screen.border != screens[n - 1].border) {
      qm::paint_border(p, qm::border_look(screen.border, s.depth));
    }
    if (n == 0) qm::paint_whole_frame(p, s.tables, frame.data());
    else
      qm::paint_frame_changes(
          p, s.tables, frame.data(),
          qm::DrawnFrame{drawn.data(), qm::place_screen(lines, cols, drawn_left_out),
                         looked_again});
    t.play(p.out);
    error = first_difference(t, s, frame, screen.border, left_out, turned);
    if (!error.empty()) {
      std::string where = "screen ";
      where += std::to_string(n);
      where += ", row ";
      where += std::to_string(left_out);
      where += " left out: ";
      where += error;
      where += "\n";
      where += qm::screen_dump(screen);
      error = where;
      break;
    }
    out.push_back({screen, left_out, turned, t});
    drawn = frame;
    drawn_left_out = left_out;
  }
  return out;
}

// What a terminal with colours shows, as a screen model: each cell's glyph
// as its code-page byte (a blank for one the tables do not make) and its
// colours as the PC attribute, rows from the terminal's first, so that a
// picture (screen_picture.h) can be checked against it.
inline qm::Screen shown_screen(const VtModel& t, const Painting& s) {
  std::map<std::string, uint8_t> bytes;
  for (int b = 0x20; b < 0x120; ++b) {
    const auto byte = static_cast<uint8_t>(b & 0xFF);
    bytes.emplace(std::string(s.tables.glyph[byte].data(), s.tables.glyph_length[byte]), byte);
  }
  qm::Screen out;
  for (int r = 0; r < t.lines && r < qm::kRows; ++r)
    for (int c = 0; c < t.cols && c < qm::kCols; ++c) {
      const VtCell& v = t.at(r, c);
      int foreground = 7, background = 0;
      for (int pc = 0; pc < 16; ++pc) {
        if (colour_number(pc, s.depth) == v.foreground) foreground = pc;
        if (colour_number(pc, s.depth) == v.background) background = pc;
      }
      const auto found = bytes.find(v.text);
      out.at(r, c) =
          qm::Cell{found == bytes.end() ? uint8_t{' '} : found->second,
                   static_cast<uint8_t>((v.blink ? 0x80 : 0) | (background << 4) | foreground)};
    }
  return out;
}

}  // namespace qmtest
