// The terminal renderer: what it sends, played on a small terminal model,
// leaves the terminal showing the frame, update after update and for the
// screens of a real session; runs of one glyph are repeated by the
// terminal, inside a multiplexer only ASCII ones; nothing is sent for cells
// that did not change; cursor moves are the cheapest; the screen stands
// centred in a larger terminal with the border around it, and a terminal of
// 24 lines shows all of it but row 23.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal/paint/cursor_moves.h"
#include "platform/terminal/paint/update_planner.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"
#include "support/paint_check.h"
#include "support/session.h"

namespace {

using qm::Cell;
using qm::ColourDepth;
using qm::kCols;
using qm::kRows;

using qmtest::Painting;
using Terminal = qmtest::VtModel;

bool load(const char* term, bool utf8, ColourDepth depth, Painting& out) {
  return qmtest::load_painting(term, utf8, depth, out);
}

void expect_shows(const Terminal& t, const Painting& s, const std::vector<Cell>& frame,
                  uint8_t border) {
  ASSERT_EQ(qmtest::first_difference(t, s, frame, border), "");
}

// A painter for a terminal of `lines` x `cols`, the screen where the
// placement puts it.
qm::Painter painter_for(const Painting& s, int lines, int cols) {
  qm::Painter p;
  p.sequences = &s.sequences;
  p.lines = lines;
  p.cols = cols;
  p.place = qm::place_screen(lines, cols);
  return p;
}

std::vector<Cell> random_frame(std::mt19937& random_engine) {
  // Few glyphs and attributes, so that runs and repeated looks occur.
  static const uint8_t glyphs[] = {' ', 'a', 'Q', 0xB0, 0xB1, 0xC4, 0xDA, 0xDB, 0x10, 0xFE};
  static const uint8_t attributes[] = {0x07, 0x1F, 0x70, 0x0E, 0x8C, 0x01, 0x4F, 0x17};
  std::vector<Cell> f(static_cast<std::size_t>(kRows * kCols));
  std::uniform_int_distribution<int> pick(0, 9), pick_attribute(0, 7), run_length(1, 30);
  std::size_t i = 0;
  while (i < f.size()) {
    const Cell c{glyphs[pick(random_engine)], attributes[pick_attribute(random_engine)]};
    for (int n = run_length(random_engine); n > 0 && i < f.size(); --n) f[i++] = c;
  }
  return f;
}

// Part of a row moved along, the cells that come in blank in `fill`: what a
// centred message that grows or shrinks does to its row.
void move_row(std::vector<Cell>& frame, int row, int at, int by, Cell fill) {
  Cell* cells = frame.data() + row * kCols;
  const std::vector<Cell> was(cells, cells + kCols);
  for (int c = at; c < kCols; ++c) {
    const int from = c - by;
    cells[c] = from >= at && from < kCols ? was[static_cast<std::size_t>(from)] : fill;
  }
}

// Paints a run of frames, each a few changes from the last and a part of a
// row moved along, and checks the terminal after every update.
void play_frames(const Painting& s, int lines, int cols) {
  Terminal t = qmtest::terminal_for(s, lines, cols);
  qm::Painter p = painter_for(s, lines, cols);
  std::mt19937 random_engine(7);
  std::vector<Cell> frame = random_frame(random_engine);
  qm::paint_clear(p);
  qm::paint_border(p, qm::border_look(0x09, s.depth));
  qm::paint_whole_frame(p, s.tables, frame.data());
  t.play(p.out);
  expect_shows(t, s, frame, 0x09);
  std::uniform_int_distribution<int> at(0, kRows * kCols - 1), len(1, 40);
  for (int update = 0; update < 40; ++update) {
    std::vector<Cell> next = frame;
    const std::vector<Cell> other = random_frame(random_engine);
    for (int k = 0; k < 6; ++k) {
      const int from = at(random_engine);
      for (int n = len(random_engine), i = from; n > 0 && i < kRows * kCols; --n, ++i)
        next[static_cast<std::size_t>(i)] = other[static_cast<std::size_t>(i)];
    }
    std::uniform_int_distribution<int> row(0, kRows - 1), col(0, kCols - 1), by(-4, 4);
    move_row(next, row(random_engine), col(random_engine), by(random_engine),
             other[static_cast<std::size_t>(at(random_engine))]);
    p.out.clear();
    qm::paint_frame_changes(p, s.tables, next.data(), qm::DrawnFrame{frame.data(), p.place, {}});
    t.play(p.out);
    frame = next;
    expect_shows(t, s, frame, 0x09);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

struct Entry {
  const char* term;
  bool utf8;
  ColourDepth depth;
  int lines, cols;
  bool in_multiplexer = false;  // $TMUX set
  bool no_rep = false;          // the repeat capability taken away
  bool no_xenl = false;         // wraps at once after the last column
};

std::string describe(const Entry& c) {
  return std::string(c.term) + (c.utf8 ? " UTF-8 " : " 8-bit ") + std::to_string(c.cols) + "x" +
         std::to_string(c.lines) + (c.in_multiplexer ? " in tmux" : "") +
         (c.no_rep ? " without rep" : "") + (c.no_xenl ? " without xenl" : "");
}

bool load(const Entry& c, Painting& s) {
  if (!qmtest::load_painting(c.term, c.utf8, c.depth, s, c.in_multiplexer)) return false;
  if (c.no_rep) s.sequences.rep = qm::kRepNone;
  if (c.no_xenl) s.sequences.xenl = false;
  return true;
}

const Entry kEntries[] = {
    {"xterm-256color", true, ColourDepth::Indexed256, 25, 80},
    {"xterm-256color", true, ColourDepth::Indexed256, 30, 100},
    {"xterm-256color", true, ColourDepth::Indexed256, 24, 80},
    {"xterm-256color", false, ColourDepth::Ansi16, 24, 101},
    {"xterm-256color", true, ColourDepth::Indexed256, 31, 100},
    {"xterm-256color", false, ColourDepth::Ansi16, 25, 80},
    {"xterm-256color", true, ColourDepth::Monochrome, 27, 81},
    {"xterm-256color", true, ColourDepth::Indexed256, 25, 80, true},
    {"xterm-256color", false, ColourDepth::Ansi16, 24, 80, true},
    {"xterm-256color", true, ColourDepth::Indexed256, 26, 90, true},
    {"xterm-256color", true, ColourDepth::Indexed256, 25, 80, false, true},
    {"xterm-256color", true, ColourDepth::Indexed256, 25, 80, false, false, true},
    {"xterm-256color", true, ColourDepth::Indexed256, 24, 80, false, true, true},
    {"screen", false, ColourDepth::Ansi8, 30, 100},
    {"screen", true, ColourDepth::Monochrome, 25, 80},
    {"screen", false, ColourDepth::Ansi8, 24, 83},
    {"tmux-256color", true, ColourDepth::Indexed256, 26, 90},
    {"tmux-256color", true, ColourDepth::Indexed256, 25, 80, true},
    {"linux", false, ColourDepth::Ansi8, 25, 80},
    {"vt220", false, ColourDepth::Monochrome, 25, 80},
    {"vt220", false, ColourDepth::Monochrome, 24, 80},
};

TEST(TerminalPaint, UpdatesLeaveTheFrameShown) {
  for (const Entry& c : kEntries) {
    SCOPED_TRACE(describe(c));
    Painting s;
    if (!load(c, s)) GTEST_SKIP() << "no terminfo entry or locale for " << c.term;
    play_frames(s, c.lines, c.cols);
    if (HasFatalFailure()) return;
  }
}

TEST(TerminalPaint, SendsLittle) {
  Painting s;
  if (!load("xterm-256color", true, ColourDepth::Indexed256, s))
    GTEST_SKIP() << "no terminfo entry";
  qm::Painter p;
  p.sequences = &s.sequences;
  p.lines = kRows;
  p.cols = kCols;
  std::vector<Cell> frame(static_cast<std::size_t>(kRows * kCols), Cell{' ', 0x17});
  for (int c = 0; c < kCols; ++c) frame[static_cast<std::size_t>(kCols + c)] = Cell{0xB0, 0x17};
  qm::paint_whole_frame(p, s.tables, frame.data());
  // 80 blanks, 80 light shades, then 1840 blanks: one of each and a
  // repeat, the look in one sequence, the terminal's wrap between the rows;
  // the last run a row at a time, as VTE and tmux end a repeat at the row's
  // end.
  const std::string start =
      "\033[H\033(B\033[0;38;5;248;48;5;19m \033[79b\xE2\x96\x91\033[79b \033[79b \033[79b";
  EXPECT_EQ(p.out.substr(0, start.size()), start);

  // Inside a multiplexer the shades are each sent, the blanks repeated.
  Painting inside;
  ASSERT_TRUE(qmtest::load_painting("xterm-256color", true, ColourDepth::Indexed256, inside, true));
  qm::Painter q;
  q.sequences = &inside.sequences;
  q.lines = kRows;
  q.cols = kCols;
  qm::paint_whole_frame(q, inside.tables, frame.data());
  std::size_t shades = 0;
  for (std::size_t at = q.out.find("\xE2\x96\x91"); at != std::string::npos;
       at = q.out.find("\xE2\x96\x91", at + 1))
    ++shades;
  EXPECT_EQ(shades, 80u) << "a shade repeated";
  EXPECT_NE(q.out.find(" \033[79b"), std::string::npos);

  // One changed cell in the same look: the move and the glyph, nothing more.
  std::vector<Cell> next = frame;
  next[static_cast<std::size_t>(5 * kCols + 10)].character = 'x';
  p.out.clear();
  qm::paint_frame_changes(p, s.tables, next.data(), qm::DrawnFrame{frame.data(), p.place, {}});
  EXPECT_EQ(p.out, "\033[6;11Hx");
  p.out.clear();
  EXPECT_FALSE(
      qm::paint_frame_changes(p, s.tables, next.data(), qm::DrawnFrame{next.data(), p.place, {}}));
  EXPECT_EQ(p.out, "");

  // Two changes close together on a row: back to the first (the cursor
  // stands after the x), the cells between sent again rather than a move.
  std::vector<Cell> third = next;
  third[static_cast<std::size_t>(5 * kCols + 10)].character = 'y';
  third[static_cast<std::size_t>(5 * kCols + 13)].character = 'z';
  p.out.clear();
  qm::paint_frame_changes(p, s.tables, third.data(), qm::DrawnFrame{next.data(), p.place, {}});
  EXPECT_EQ(p.out, "\by  z");
}

// A centred message that grows or shrinks by a cell moves the rest of its
// row with the terminal's delete or insert character, then sends what still
// differs; every terminal shows each message, a right edge that is not
// blank included.
TEST(TerminalPaint, MovedCellsAreShiftedByTheTerminal) {
  const auto bar = [](const std::string& message, const std::string& right) {
    std::vector<Cell> f(static_cast<std::size_t>(kRows * kCols), Cell{0xB0, 0x17});
    Cell* row = f.data() + (kRows - 1) * kCols;
    for (int c = 0; c < kCols; ++c) row[c] = Cell{' ', 0x70};
    const std::size_t from = (kCols - message.size()) / 2;
    for (std::size_t k = 0; k < message.size(); ++k)
      row[from + k].character = static_cast<uint8_t>(message[k]);
    for (std::size_t k = 0; k < right.size(); ++k)
      row[kCols - right.size() + k] = Cell{static_cast<uint8_t>(right[k]), 0x1F};
    return f;
  };
  const std::vector<std::vector<Cell>> frames = {
      bar("Message of option two", ""),         bar("Message of option three", ""),
      bar("Message of option four", ""),        bar("Quit", ""),
      bar("Message of option seven", ""),       bar("Message of option six", "12:00"),
      bar("Message of option eleven", "12:00"),
  };
  for (const Entry& c : kEntries) {
    SCOPED_TRACE(describe(c));
    Painting s;
    if (!load(c, s)) continue;
    Terminal t = qmtest::terminal_for(s, c.lines, c.cols);
    qm::Painter p = painter_for(s, c.lines, c.cols);
    qm::paint_clear(p);
    qm::paint_border(p, qm::border_look(0x01, s.depth));
    qm::paint_whole_frame(p, s.tables, frames[0].data());
    t.play(p.out);
    for (std::size_t n = 1; n < frames.size(); ++n) {
      p.out.clear();
      qm::paint_frame_changes(p, s.tables, frames[n].data(),
                              qm::DrawnFrame{frames[n - 1].data(), p.place, {}});
      t.play(p.out);
      ASSERT_EQ(qmtest::first_difference(t, s, frames[n], 0x01), "") << "message " << n;
      if (c.lines == kRows && c.cols == kCols && !c.in_multiplexer && !c.no_rep && !c.no_xenl &&
          std::string(c.term) == "xterm-256color" && c.depth == ColourDepth::Indexed256) {
        // One cell left, then the letters that differ; one right likewise.
        const char* const want[] = {"", "\033[25;29H\033[P\033[19Chree",
                                    "\033[23D\033[@\033[19Cfour "};
        if (n < std::size(want)) {
          EXPECT_EQ(p.out, want[n]);
        }
      }
    }
  }
}

// The colour strings written out for the common forms of setaf and setab
// are the entry's own, for every PC colour, as foreground and background.
TEST(TerminalPaint, ColourStringsAreTheEntrys) {
  const struct {
    const char* term;
    ColourDepth depth;
  } entries[] = {
      {"xterm-256color", ColourDepth::Indexed256},
      {"xterm-256color", ColourDepth::Ansi16},
      {"tmux-256color", ColourDepth::Indexed256},
      {"rxvt-unicode-256color", ColourDepth::Indexed256},
      {"xterm-16color", ColourDepth::Ansi16},
      {"linux", ColourDepth::Ansi8},
      {"screen", ColourDepth::Ansi8},
      {"xterm", ColourDepth::Ansi16},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.term);
    qm::TerminalCapabilities terminal;
    if (!terminal.load(2, e.term)) continue;
    const qm::PaintSequences sequences = qm::load_paint_sequences(terminal, e.depth);
    qm::TerminfoVariables variables;
    std::string made;
    for (int pc = 0; pc < 16; ++pc) {
      const int n = qm::terminal_colour(pc, e.depth);
      EXPECT_EQ(qm::foreground(sequences, pc, variables, made),
                terminal.filled(qm::TerminalString::Setaf, variables, n))
          << pc;
      EXPECT_EQ(qm::background(sequences, pc, variables, made),
                terminal.filled(qm::TerminalString::Setab, variables, n))
          << pc;
    }
  }
}

// The cheapest way from one cell to another, from a known cursor.
TEST(TerminalPaint, CheapestMoves) {
  Painting s;
  if (!load("xterm-256color", true, ColourDepth::Indexed256, s))
    GTEST_SKIP() << "no terminfo entry";
  struct Move {
    int from_row, from_column, row, col;
    const char* bytes;
  };
  const Move moves[] = {
      {3, 10, 3, 9, "\b"},
      {3, 10, 3, 7, "\b\b\b"},
      {3, 40, 3, 30, "\033[10D"},
      {3, 10, 3, 0, "\r"},
      {3, 70, 3, 2, "\033[3G"},
      {3, 10, 3, 15, "\033[5C"},
      {3, 10, 4, 0, "\r\n"},
      {13, 60, 14, 5, "\r\n\033[5C"},
      {3, 10, 20, 40, "\033[21;41H"},
      {-1, -1, 3, 10, "\033[4;11H"},
      {3, 80, 3, 79, "\033[4;80H"},  // waiting to wrap: only an
                                     // absolute move is sure
      {3, 80, 4, 0, "\033[5H"},      // a 1 left out of the absolute move
      {5, 5, 0, 78, "\033[;79H"},
      {-1, -1, 0, 0, "\033[H"},
  };
  for (const Move& m : moves) {
    qm::Painter p;
    p.sequences = &s.sequences;
    p.lines = kRows;
    p.cols = kCols;
    p.look = qm::kLookPlain;
    p.row = m.from_row;
    p.col = m.from_column;
    qm::paint_move(p, m.row, m.col);
    EXPECT_EQ(p.out, m.bytes) << m.from_row << "," << m.from_column << " to " << m.row << ","
                              << m.col;
    Terminal t(kRows, kCols);
    if (m.from_row >= 0)
      t.play(s.sequences.terminal.cursor_to(
          m.from_row, m.from_column < kCols ? m.from_column : kCols - 1, p.variables));
    t.play(p.out);
    EXPECT_EQ(t.row * 1000 + t.col, m.row * 1000 + m.col) << "the model went elsewhere";
  }
}

// The top bar's clock ticking: only the digits that changed, reached from
// where the last tick left the cursor.
TEST(TerminalPaint, ClockTicksSendTheirChangedDigits) {
  Painting s;
  if (!load("xterm-256color", true, ColourDepth::Indexed256, s))
    GTEST_SKIP() << "no terminfo entry";
  const auto at = [](const std::string& time) {
    std::vector<Cell> f(static_cast<std::size_t>(kRows * kCols), Cell{' ', 0x30});
    for (std::size_t k = 0; k < time.size(); ++k)
      f[71 + k] = Cell{static_cast<uint8_t>(time[k]), 0x30};
    return f;
  };
  qm::Painter p;
  p.sequences = &s.sequences;
  p.lines = kRows;
  p.cols = kCols;
  std::vector<Cell> drawn = at("18:20:18");
  qm::paint_whole_frame(p, s.tables, drawn.data());
  struct Tick {
    const char* time;
    const char* bytes;
  };
  const Tick ticks[] = {
      {"18:20:19", "\033[;79H9"},  // the first from a cursor elsewhere
      {"18:20:20", "\b\b20"},      {"18:20:21", "\b1"},         {"18:20:59", "\b\b59"},
      {"18:21:00", "\033[4D1:00"}, {"19:00:00", "\033[7D9:00"},
  };
  p.row = p.col = -1;
  for (const Tick& t : ticks) {
    const std::vector<Cell> next = at(t.time);
    p.out.clear();
    qm::paint_frame_changes(p, s.tables, next.data(), qm::DrawnFrame{drawn.data(), p.place, {}});
    EXPECT_EQ(p.out, t.bytes) << t.time;
    drawn = next;
  }
}

TEST(TerminalPaint, RepeatsOnlyAsciiInsideAMultiplexer) {
  struct Case {
    const char* term;
    const char* tmux;
    const char* sty;
    bool ascii_only;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, nullptr, false},
      {"xterm-256color", "/tmp/tmux-1/default,9,0", nullptr, true},
      {"xterm-256color", nullptr, "123.pts-1.host", true},
      {"xterm-256color", "", "", false},
      {"tmux-256color", nullptr, nullptr, true},
      {"screen.xterm-256color", nullptr, nullptr, true},
      {"screen", nullptr, nullptr, true},
      {"linux", nullptr, nullptr, false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qm::repeats_ascii_only(c.term, c.tmux, c.sty), c.ascii_only)
        << (c.term ? c.term : "(none)") << " TMUX " << (c.tmux ? c.tmux : "-") << " STY "
        << (c.sty ? c.sty : "-");
}

TEST(TerminalPaint, BottomRightCellOfAnImmediatelyWrappingTerminal) {
  Painting s;
  if (!load("xterm-256color", true, ColourDepth::Indexed256, s))
    GTEST_SKIP() << "no terminfo entry";
  s.sequences.xenl = false;  // writing the last cell would scroll the screen
  std::vector<Cell> frame(static_cast<std::size_t>(kRows * kCols), Cell{'#', 0x07});
  qm::Painter p;
  p.sequences = &s.sequences;
  p.lines = kRows;
  p.cols = kCols;
  qm::paint_whole_frame(p, s.tables, frame.data());
  const std::string& rmam = s.sequences.rmam;
  ASSERT_FALSE(rmam.empty());
  const std::size_t off = p.out.rfind(rmam);
  ASSERT_NE(off, std::string::npos) << "autowrap not turned off for the last cell";
  EXPECT_EQ(p.out.substr(p.out.size() - s.sequences.smam.size()), s.sequences.smam);

  // Without a way to turn auto_wrap off, the last cell is left alone.
  s.sequences.rmam.clear();
  p.out.clear();
  p.row = p.col = -1;
  qm::paint_whole_frame(p, s.tables, frame.data());
  Terminal t = qmtest::terminal_for(s, kRows, kCols);
  t.play(p.out);
  EXPECT_EQ(t.error, "");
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
  p.sequences = &s.sequences;
  p.lines = kRows;
  p.cols = kCols;
  std::vector<Cell> blank(static_cast<std::size_t>(kRows * kCols), Cell{' ', 0x07});
  qm::paint_clear(p);
  qm::paint_whole_frame(p, s.tables, blank.data());
  std::vector<Cell> line = blank;
  line[3 * kCols + 3] = Cell{0xC4, 0x07};
  // ends in the line-drawing set
  qm::paint_frame_changes(p, s.tables, line.data(), qm::DrawnFrame{blank.data(), p.place, {}});
  std::vector<Cell> text = blank;
  for (int c = 0; c < 5; ++c)
    text[static_cast<std::size_t>(c)] = Cell{static_cast<uint8_t>("qqxxj"[c]), 0x1F};
  qm::paint_clear(p);
  qm::paint_whole_frame(p, s.tables, text.data());
  t.play(p.out);
  expect_shows(t, s, text, 0);
}

}  // namespace

namespace {

// vt100's entry pads its cursor moves, but with flow control (xon) the
// delays are not needed and must not reach the terminal as NUL bytes.
TEST(TerminalPaint, NoPaddingWithFlowControl) {
  Painting s;
  if (!load("vt100", false, ColourDepth::Monochrome, s)) GTEST_SKIP() << "no terminfo entry";
  qm::TerminfoVariables variables;
  const std::string move = s.sequences.terminal.cursor_to(5, 7, variables);
  EXPECT_EQ(move, "\x1b[6;8H");
  EXPECT_EQ(s.sequences.plain.find('\0'), std::string::npos);
}

}  // namespace

namespace {

// The screens a user sees: the menu, a Down, the calendar and the
// calculator opening and closing, painted update after update on every
// terminal; the terminal must show each of them.
TEST(TerminalPaint, SessionScreensShown) {
  std::string menu = "MB 5 20\r\n";
  for (const char* o :
       {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"})
    menu +=
        std::string("O Option ") + o + "\r\nMS Message of option " + o + "\r\nB echo " + o + "\r\n";
  menu += "ME\r\n";
  qmtest::Session session(menu);
  session.r.platform.keep_snapshots = true;
  using namespace qm::key;
  session.keys({kDown, kDown, kAltC, kRight, kEsc, kAltJ, '7', '*', '6', kEnter, kEsc, kUp, kEsc});
  session.run();
  const std::vector<qm::Screen>& screens = session.r.platform.snapshots;
  ASSERT_GE(screens.size(), 10u);
  bool calendar = false;
  for (const qm::Screen& sc : screens)
    for (int r = 0; r < kRows; ++r)
      calendar = calendar || sc.row_text(r).find("Su Mo Tu") != std::string::npos;
  ASSERT_TRUE(calendar) << "the calendar never showed";
  for (const Entry& c : kEntries) {
    SCOPED_TRACE(describe(c));
    Painting s;
    if (!load(c, s)) continue;
    Terminal t = qmtest::terminal_for(s, c.lines, c.cols);
    qm::Painter p = painter_for(s, c.lines, c.cols);
    std::vector<Cell> drawn;
    for (std::size_t n = 0; n < screens.size(); ++n) {
      std::vector<Cell> frame;
      for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col) frame.push_back(screens[n].at(r, col));
      p.out.clear();
      if (n == 0 || screens[n].border != screens[n - 1].border) {
        if (n == 0) qm::paint_clear(p);
        qm::paint_border(p, qm::border_look(screens[n].border, s.depth));
      }
      if (n == 0) qm::paint_whole_frame(p, s.tables, frame.data());
      else
        qm::paint_frame_changes(p, s.tables, frame.data(),
                                qm::DrawnFrame{drawn.data(), p.place, {}});
      t.play(p.out);
      ASSERT_EQ(qmtest::first_difference(t, s, frame, screens[n].border), "") << "screen " << n;
      drawn = frame;
    }
  }
}

}  // namespace
