// The terminal renderer: what it sends, played on a small terminal model,
// leaves the terminal showing the frame, update after update; runs of one
// ASCII character are repeated by the terminal, other glyphs never; nothing
// is sent for cells that did not change; the screen stands centred in a
// larger terminal with the border around it, and a terminal of 24 lines
// shows all of it but row 23.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal/termcaps.h"
#include "platform/terminal/termpaint.h"

namespace {

using qm::Cell;
using qm::ColourDepth;
using qm::kCols;
using qm::kRows;

// What one cell of the terminal model shows.
struct Shown {
  std::string text = " ";
  int fg = -1, bg = -1;  // -1: the default colour
  bool bold = false, blink = false, reverse = false, underline = false, linedrawing = false;
  bool operator==(const Shown&) const = default;
};

// A terminal that understands what xterm-256color and screen entries send:
// cursor address and forward, SGR, repeat, erase in line and display,
// G0 and SO/SI line drawing, UTF-8.
struct Terminal {
  int lines, cols;
  std::vector<Shown> cells;
  int row = 0, col = 0;
  bool pending = false;  // waiting to wrap after the last column
  Shown pen;
  bool g0graphics = false, shifted = false;
  std::string last;

  Terminal(int l, int c) : lines(l), cols(c), cells(static_cast<std::size_t>(l * c)) {}
  Shown& at(int r, int c) { return cells[static_cast<std::size_t>(r * cols + c)]; }

  void put(const std::string& glyph) {
    if (pending) {
      pending = false;
      col = 0;
      if (row < lines - 1) ++row;
    }
    Shown s = pen;
    s.text = glyph;
    s.linedrawing = g0graphics || shifted;
    at(row, col) = s;
    last = glyph;
    if (col == cols - 1)
      pending = true;
    else
      ++col;
  }
  void erase(int r, int from, int to) {
    for (int c = from; c < to; ++c) {
      Shown s;
      s.bg = pen.bg;
      at(r, c) = s;
    }
  }
  void sgr(const std::vector<int>& ps) {
    for (std::size_t k = 0; k < ps.size(); ++k) {
      const int p = ps[k];
      if (p == 0) pen = Shown{};
      else if (p == 1) pen.bold = true;
      else if (p == 4) pen.underline = true;
      else if (p == 5) pen.blink = true;
      else if (p == 7) pen.reverse = true;
      else if (p >= 30 && p <= 37) pen.fg = p - 30;
      else if (p >= 40 && p <= 47) pen.bg = p - 40;
      else if (p >= 90 && p <= 97) pen.fg = p - 90 + 8;
      else if (p >= 100 && p <= 107) pen.bg = p - 100 + 8;
      else if (p == 39) pen.fg = -1;
      else if (p == 49) pen.bg = -1;
      else if ((p == 38 || p == 48) && k + 2 < ps.size() && ps[k + 1] == 5) {
        (p == 38 ? pen.fg : pen.bg) = ps[k + 2];
        k += 2;
      } else {
        ADD_FAILURE() << "unexpected SGR " << p;
      }
    }
  }
  void play(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
      const auto b = static_cast<unsigned char>(s[i]);
      if (b == 0x1B && i + 1 < s.size() && s[i + 1] == '(') {
        g0graphics = s[i + 2] == '0';
        i += 3;
      } else if (b == 0x1B && i + 1 < s.size() && s[i + 1] == ')') {
        i += 3;  // G1 is the line-drawing set already
      } else if (b == 0x1B && i + 1 < s.size() && s[i + 1] == '[') {
        std::size_t j = i + 2;
        bool priv = false;
        if (j < s.size() && s[j] == '?') {
          priv = true;
          ++j;
        }
        std::vector<int> ps;
        int n = -1;
        while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) {
          if (s[j] == ';') {
            ps.push_back(n < 0 ? 0 : n);
            n = -1;
          } else {
            n = (n < 0 ? 0 : n * 10) + (s[j] - '0');
          }
          ++j;
        }
        if (n >= 0 || !ps.empty()) ps.push_back(n < 0 ? 0 : n);
        const char f = s[j];
        i = j + 1;
        const int p1 = ps.empty() ? 0 : ps[0];
        if (priv || f == 'h' || f == 'l') continue;  // modes: cursor, keypad
        switch (f) {
          case 'H':
            row = (p1 ? p1 : 1) - 1;
            col = (ps.size() > 1 && ps[1] ? ps[1] : 1) - 1;
            pending = false;
            break;
          case 'C':
            col += p1 ? p1 : 1;
            pending = false;
            break;
          case 'b':
            for (int k = 0; k < (p1 ? p1 : 1); ++k) put(last);
            break;
          case 'K': erase(row, col, cols); break;
          case 'J':
            if (p1 == 2) {
              for (int r = 0; r < lines; ++r) erase(r, 0, cols);
            } else {
              erase(row, col, cols);
              for (int r = row + 1; r < lines; ++r) erase(r, 0, cols);
            }
            break;
          case 'm': sgr(ps); break;
          default: ADD_FAILURE() << "unexpected CSI " << f;
        }
      } else if (b == 0x0E || b == 0x0F) {
        shifted = b == 0x0E;
        ++i;
      } else if (b < 0x20 || b == 0x1B) {
        ADD_FAILURE() << "unexpected control " << int{b};
        ++i;
      } else {
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        put(s.substr(i, len));
        i += len;
      }
    }
  }
};

struct Painting {
  qm::PaintCaps caps;
  qm::PaintTables tables;
  ColourDepth depth;
};

// The entry of `term`, with UTF-8 glyphs or the line-drawing set.
bool load(const char* term, bool utf8, ColourDepth depth, Painting& out) {
  if (!qm::setupterminal(2, term)) return false;
  const char* was = std::setlocale(LC_CTYPE, nullptr);
  const std::string keep = was ? was : "C";
  if (utf8 && !std::setlocale(LC_CTYPE, "C.UTF-8")) return false;
  out.depth = depth;
  out.caps = qm::loadpaintcaps(depth);
  out.tables = qm::painttables(utf8, depth);
  std::setlocale(LC_CTYPE, keep.c_str());
  return true;
}

int colournumber(int pc, ColourDepth depth) {
  return depth == ColourDepth::Mono ? -1 : qm::terminalcolour(pc, depth);
}

Shown expected(const Painting& s, Cell cell) {
  const qm::CellLook l = qm::celllook(cell.attr, s.depth);
  Shown e;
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

void expectshows(Terminal& t, const Painting& s, const std::vector<Cell>& frame, uint8_t border) {
  const qm::Placement place = qm::placescreen(t.lines, t.cols);
  for (int r = 0; r < t.lines; ++r)
    for (int c = 0; c < t.cols; ++c) {
      Shown want;
      const int row = r - place.top + (place.hidden >= 0 && r - place.top >= place.hidden ? 1 : 0);
      const int col = c - place.left;
      if (row >= 0 && row < kRows && col >= 0 && col < kCols) {
        want = expected(s, frame[static_cast<std::size_t>(row * kCols + col)]);
      } else if (s.depth != ColourDepth::Mono) {
        want.bg = colournumber(border & 15, s.depth);
        Shown got = t.at(r, c);
        got.fg = -1;  // a blank's foreground does not show
        ASSERT_EQ(got, want) << "border at " << r << "," << c;
        continue;
      }
      Shown got = t.at(r, c);
      if (want.text == " " && !want.underline && !want.reverse) {
        got.fg = want.fg;  // nor does it here
        got.bold = want.bold;
        got.blink = want.blink;
      }
      ASSERT_EQ(got, want) << "cell " << r << "," << c;
    }
}

std::vector<Cell> randomframe(std::mt19937& rng) {
  // Few glyphs and attributes, so that runs and repeated looks occur.
  static const uint8_t glyphs[] = {' ', 'a', 'Q', 0xB0, 0xB1, 0xC4, 0xDA, 0xDB, 0x10, 0xFE};
  static const uint8_t attrs[] = {0x07, 0x1F, 0x70, 0x0E, 0x8C, 0x01, 0x4F, 0x17};
  std::vector<Cell> f(static_cast<std::size_t>(kRows * kCols));
  std::uniform_int_distribution<int> pick(0, 9), pickattr(0, 7), runlen(1, 30);
  std::size_t i = 0;
  while (i < f.size()) {
    const Cell c{glyphs[pick(rng)], attrs[pickattr(rng)]};
    for (int n = runlen(rng); n > 0 && i < f.size(); --n) f[i++] = c;
  }
  return f;
}

// Paints a run of frames, each a few changes from the last, and checks the
// terminal after every update.
void playframes(const Painting& s, int lines, int cols) {
  Terminal t(lines, cols);
  qm::Painter p;
  p.caps = &s.caps;
  p.lines = lines;
  p.cols = cols;
  p.place = qm::placescreen(lines, cols);
  std::mt19937 rng(7);
  std::vector<Cell> frame = randomframe(rng);
  qm::paintclear(p);
  qm::paintborder(p, qm::borderlook(0x09, s.depth));
  qm::paintcells(p, s.tables, frame.data(), nullptr);
  t.play(p.out);
  expectshows(t, s, frame, 0x09);
  std::uniform_int_distribution<int> at(0, kRows * kCols - 1), len(1, 40);
  for (int update = 0; update < 40; ++update) {
    std::vector<Cell> next = frame;
    const std::vector<Cell> other = randomframe(rng);
    for (int k = 0; k < 6; ++k) {
      const int from = at(rng);
      for (int n = len(rng), i = from; n > 0 && i < kRows * kCols; --n, ++i)
        next[static_cast<std::size_t>(i)] = other[static_cast<std::size_t>(i)];
    }
    p.out.clear();
    qm::paintcells(p, s.tables, next.data(), frame.data());
    t.play(p.out);
    frame = next;
    expectshows(t, s, frame, 0x09);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(TerminalPaint, UpdatesLeaveTheFrameShown) {
  struct Case {
    const char* term;
    bool utf8;
    ColourDepth depth;
    int lines, cols;
  };
  const Case cases[] = {
      {"xterm-256color", true, ColourDepth::Indexed256, 25, 80},
      {"xterm-256color", true, ColourDepth::Indexed256, 30, 100},
      {"xterm-256color", true, ColourDepth::Indexed256, 24, 80},
      {"xterm-256color", false, ColourDepth::Ansi16, 24, 101},
      {"xterm-256color", true, ColourDepth::Indexed256, 31, 100},
      {"xterm-256color", false, ColourDepth::Ansi16, 25, 80},
      {"xterm-256color", true, ColourDepth::Mono, 27, 81},
      {"screen", false, ColourDepth::Ansi8, 30, 100},
      {"screen", true, ColourDepth::Mono, 25, 80},
      {"screen", false, ColourDepth::Ansi8, 24, 83},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.utf8 ? " UTF-8 " : " 8-bit ") +
                 std::to_string(c.cols) + "x" + std::to_string(c.lines));
    Painting s;
    if (!load(c.term, c.utf8, c.depth, s)) GTEST_SKIP() << "no terminfo entry or locale for " << c.term;
    playframes(s, c.lines, c.cols);
    if (HasFatalFailure()) return;
  }
}

TEST(TerminalPaint, SendsLittle) {
  Painting s;
  if (!load("xterm-256color", true, ColourDepth::Indexed256, s)) GTEST_SKIP() << "no terminfo entry";
  qm::Painter p;
  p.caps = &s.caps;
  p.lines = kRows;
  p.cols = kCols;
  std::vector<Cell> frame(static_cast<std::size_t>(kRows * kCols), Cell{' ', 0x17});
  for (int c = 0; c < kCols; ++c) frame[static_cast<std::size_t>(kCols + c)] = Cell{0xB0, 0x17};
  qm::paintcells(p, s.tables, frame.data(), nullptr);
  // 80 blanks: one and a repeat; 80 light shades: each sent.
  EXPECT_NE(p.out.find(" \033[79b"), std::string::npos);
  std::size_t shades = 0;
  for (std::size_t at = p.out.find("\xE2\x96\x91"); at != std::string::npos;
       at = p.out.find("\xE2\x96\x91", at + 1))
    ++shades;
  EXPECT_EQ(shades, 80u) << "a shade repeated";

  // One changed cell in the same look: the move and the glyph, nothing more.
  std::vector<Cell> next = frame;
  next[static_cast<std::size_t>(5 * kCols + 10)].ch = 'x';
  p.out.clear();
  qm::paintcells(p, s.tables, next.data(), frame.data());
  EXPECT_EQ(p.out, "\033[6;11Hx");
  p.out.clear();
  EXPECT_FALSE(qm::paintcells(p, s.tables, next.data(), next.data()));
  EXPECT_EQ(p.out, "");

  // Two changes close together on a row: the cells between are sent again
  // rather than a move.
  std::vector<Cell> third = next;
  third[static_cast<std::size_t>(5 * kCols + 10)].ch = 'y';
  third[static_cast<std::size_t>(5 * kCols + 13)].ch = 'z';
  p.out.clear();
  qm::paintcells(p, s.tables, third.data(), next.data());
  EXPECT_EQ(p.out, "\033[6;11Hy  z");
}

TEST(TerminalPaint, BottomRightCellOfAnImmediatelyWrappingTerminal) {
  Painting s;
  if (!load("xterm-256color", true, ColourDepth::Indexed256, s)) GTEST_SKIP() << "no terminfo entry";
  s.caps.xenl = false;  // writing the last cell would scroll the screen
  std::vector<Cell> frame(static_cast<std::size_t>(kRows * kCols), Cell{'#', 0x07});
  qm::Painter p;
  p.caps = &s.caps;
  p.lines = kRows;
  p.cols = kCols;
  qm::paintcells(p, s.tables, frame.data(), nullptr);
  const std::string& rmam = s.caps.rmam;
  ASSERT_FALSE(rmam.empty());
  const std::size_t off = p.out.rfind(rmam);
  ASSERT_NE(off, std::string::npos) << "autowrap not turned off for the last cell";
  EXPECT_EQ(p.out.substr(p.out.size() - s.caps.smam.size()), s.caps.smam);

  // Without a way to turn autowrap off, the last cell is left alone.
  s.caps.rmam.clear();
  p.out.clear();
  p.row = p.col = -1;
  qm::paintcells(p, s.tables, frame.data(), nullptr);
  Terminal t(kRows, kCols);
  t.play(p.out);
  EXPECT_EQ(t.at(kRows - 1, kCols - 2).text, "#");
  EXPECT_EQ(t.at(kRows - 1, kCols - 1).text, " ");
  EXPECT_FALSE(t.pending);
}

}  // namespace

namespace {

// A terminal whose sgr0 leaves the line-drawing set (st): an update that
// ends on a line glyph, then a full repaint from a cleared screen, must show
// plain text as text.
TEST(TerminalPaint, RepaintLeavesTheLineDrawingSet) {
  Painting s;
  if (!load("st-256color", false, ColourDepth::Indexed256, s)) GTEST_SKIP() << "no terminfo entry";
  Terminal t(kRows, kCols);
  qm::Painter p;
  p.caps = &s.caps;
  p.lines = kRows;
  p.cols = kCols;
  std::vector<Cell> blank(static_cast<std::size_t>(kRows * kCols), Cell{' ', 0x07});
  qm::paintclear(p);
  qm::paintcells(p, s.tables, blank.data(), nullptr);
  std::vector<Cell> line = blank;
  line[3 * kCols + 3] = Cell{0xC4, 0x07};
  qm::paintcells(p, s.tables, line.data(), blank.data());  // ends in the line-drawing set
  std::vector<Cell> text = blank;
  for (int c = 0; c < 5; ++c) text[static_cast<std::size_t>(c)] = Cell{static_cast<uint8_t>("qqxxj"[c]), 0x1F};
  qm::paintclear(p);
  qm::paintcells(p, s.tables, text.data(), nullptr);
  t.play(p.out);
  expectshows(t, s, text, 0);
}

}  // namespace

namespace {

// vt100's entry pads its cursor moves, but with flow control (xon) the
// delays are not needed and must not reach the terminal as NUL bytes.
TEST(TerminalPaint, NoPaddingWithFlowControl) {
  Painting s;
  if (!load("vt100", false, ColourDepth::Mono, s)) GTEST_SKIP() << "no terminfo entry";
  const std::string move = qm::cursorto(5, 7);
  EXPECT_EQ(move, "\x1b[6;8H");
  EXPECT_EQ(s.caps.plain.find('\0'), std::string::npos);
}

}  // namespace
