// The cursor rests on what is current: after every update the terminal's
// cursor, hidden or not, stands on the bar's option, the insertion point of
// the field being typed in, the calendar's day or the box being shown, so
// that a screen reader that follows the cursor reads it. The screens of the
// real program are played through the renderer on a VT model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal/paint/update_planner.h"
#include "support/paint_check.h"
#include "support/session.h"

namespace {

using qm::Cell;
using qm::ColourDepth;
using qm::kCols;
using qm::kRows;
namespace key = qm::key;

const std::string kMenu =
    "MB 5 20\r\n"
    "O Alpha\r\nMS Message of alpha\r\nB echo a\r\n"
    "O Guarded\r\nMS Message of guarded\r\nP secret\r\nB echo b\r\n"
    "O Inner menu\r\nMS Opens the inner menu\r\n"
    "MB 10 30\r\nO Inner one\r\nB echo i\r\nO Inner two\r\nB echo j\r\nME\r\n"
    "ME\r\n";

struct Case {
  const char* name;
  std::vector<uint16_t> keys;
  int row, col;                // where the cursor rests afterwards, on the screen
  const char* showing = "";    // the last update that shows this text; empty: the last update
  int idle_milliseconds = 0;   // the program left waiting this long after the last key
  bool last_is_clock = false;  // the last update changed the top bar alone
  const char* tail = "";
};

const Case kCases[] = {
    {"the menu as it opens", {}, 5, 20},
    {"the menu after Down", {key::kDown}, 6, 20},
    {"the menu after Down and a clock tick", {key::kDown}, 6, 20, "", 2500, true},
    {"the menu after Up wraps to the last", {key::kUp}, 7, 20},
    {"a sub-menu as it opens", {key::kDown, key::kDown, key::kEnter}, 10, 30},
    {"a sub-menu after Down", {key::kDown, key::kDown, key::kEnter, key::kDown}, 11, 30},
    {"back from the sub-menu", {key::kDown, key::kDown, key::kEnter, key::kEsc}, 7, 20},
    {"the password prompt as it opens", {key::kDown, key::kEnter}, 11, 35},
    {"the password after a character", {key::kDown, key::kEnter, 's'}, 11, 36},
    {"the password after three", {key::kDown, key::kEnter, 's', 'e', 'c'}, 11, 38},
    {"the password after Backspace", {key::kDown, key::kEnter, 's', 'e', key::kBackspace}, 11, 36},
    {"the password after Esc", {key::kDown, key::kEnter, 's', 'e', key::kEsc}, 11, 35},
    {"the access-denied box",
     {key::kDown, key::kEnter, 'x', key::kEnter},
     10,
     14,
     "Access Denied!"},
    {"the calendar as it opens", {key::kAltC}, 5, 26},
    {"the calendar after Right", {key::kAltC, key::kRight}, 5, 29},
    {"the calendar after Down", {key::kAltC, key::kDown}, 7, 26},
    {"the calendar moved right", {key::kAltC, key::kCtrlRight}, 5, 31},
    {"the date and time box", {key::kAltD}, 10, 40},
    {"the date after a digit", {key::kAltD, '0'}, 10, 41},
    {"the time field", {key::kAltD, key::kEnter}, 11, 40},
    {"the calculator's entry", {key::kAltJ, '7'}, 12, 48},
    {"the calculator's decimals prompt", {key::kAltJ, 'd'}, 19, 22},
    {"the edit menu's prompts", {key::kAltE}, 10, 36, "", 0, false, "/edit"},
    {"the edit menu after Down", {key::kAltE, key::kDown}, 11, 36, "", 0, false, "/edit"},
    {"the editor's notice",
     {key::kAltE, key::kEnter},
     11,
     20,
     "Swapping Memory",
     0,
     false,
     "/edit"},
    // The fixed screens: on the first cell of their first line of words.
    {"help page one", {key::kAltH}, 2, 20, "Scroll Menu"},
    {"help page two", {key::kAltH, 'a'}, 1, 6, "Menu Elements"},
    {"the version box", {key::kAltV}, 10, 26, "Version 1.02a"},
    {"the calculator's help", {key::kAltJ, 'h'}, 3, 15, "F1 - F4 Refer To Memories"},
    {"the exit notice", {key::kAltQ}, 5, 12, "Thank you for using"},
    {"the blanker, its text moved once", {key::kAltB}, 1, 1, "press any key to continue"},
};

// The updates the program presented for a case, up to the one looked at.
std::vector<qm::Screen> updates(const Case& c) {
  qmtest::Session s(kMenu, "editor=myed\r\n");
  s.dir.write("myed", "#!/bin/sh\n");
  qm::LocalTime start;
  start.year = 2027;  // 1 January 2027, a Friday
  start.hour = 12;
  s.r.platform.set_now(start);
  s.r.platform.keep_snapshots = true;
  s.r.platform.idle_limit_milliseconds = c.idle_milliseconds;
  s.keys(c.keys);
  try {
    s.run(c.tail);
  } catch (const qm::ScriptExhausted&) {
  }
  std::vector<qm::Screen> shown = s.r.platform.snapshots;
  if (*c.showing != '\0') {
    while (!shown.empty()) {
      bool found = false;
      for (int r = 0; r < kRows; ++r)
        found = found || shown.back().row_text(r).find(c.showing) != std::string::npos;
      if (found) break;
      shown.pop_back();
    }
  }
  return shown;
}

struct Terminal {
  const char* term;
  bool utf8;
  ColourDepth depth;
  int lines, cols;
  bool no_save = false;  // the terminal cannot save the cursor
  bool no_rep = false;   // the repeat capability taken away
  bool no_xenl = false;  // wraps at once after the last column
  bool no_am = false;    // where the cursor goes after the last column is not known
};

// The first frame, a Down, a clock tick, the calendar and the calculator
// and the rest, on terminals that wrap late and that do not, that repeat a
// glyph and that do not, that save the cursor and that do not.
const Terminal kTerminals[] = {
    {"xterm-256color", true, ColourDepth::Indexed256, 25, 80},
    {"xterm-256color", true, ColourDepth::Indexed256, 24, 80},
    {"xterm-256color", false, ColourDepth::Ansi16, 31, 100},
    {"xterm-256color", true, ColourDepth::Indexed256, 25, 80, true},
    {"xterm-256color", true, ColourDepth::Indexed256, 25, 80, false, true},
    {"xterm-256color", true, ColourDepth::Indexed256, 25, 80, false, false, true},
    {"xterm-256color", true, ColourDepth::Indexed256, 25, 80, true, true, false, true},
    {"tmux-256color", true, ColourDepth::Indexed256, 26, 90},
    {"tmux-256color", true, ColourDepth::Indexed256, 25, 80},
    {"linux", false, ColourDepth::Ansi8, 25, 80},
    {"vt100", false, ColourDepth::Monochrome, 25, 80},
    {"vt100", false, ColourDepth::Monochrome, 24, 80},
    {"vt220", false, ColourDepth::Monochrome, 24, 80},
};

// Plays the updates as the terminal platform paints them, each ending with
// the cursor on the screen's cursor cell; the terminal shows every frame
// and has its cursor there after each.
void play(const Terminal& term, const std::vector<qm::Screen>& screens, int& row, int& col) {
  qmtest::Painting s;
  if (!qmtest::load_painting(term.term, term.utf8, term.depth, s)) GTEST_SKIP() << term.term;
  if (term.no_save) s.sequences.decsc = false;
  if (term.no_rep) s.sequences.rep = qm::kRepNone;
  if (term.no_xenl) s.sequences.xenl = false;
  if (term.no_am) s.sequences.am = false;
  qmtest::VtModel t = qmtest::terminal_for(s, term.lines, term.cols);
  for (qmtest::VtCell& cell : t.cells) cell.text = "#";  // what was there before: all painted over
  qm::Painter p;
  p.sequences = &s.sequences;
  p.lines = term.lines;
  p.cols = term.cols;
  p.place = qm::place_screen(term.lines, term.cols);
  std::vector<Cell> drawn;
  for (std::size_t n = 0; n < screens.size(); ++n) {
    const qm::Screen& sc = screens[n];
    const std::vector<Cell> frame(sc.cells().begin(), sc.cells().end());
    qm::Painter q = p;  // a new update, the cell the terminal saved kept
    q.out.clear();
    qm::aim_cursor(q, sc.cursor_row, sc.cursor_column);
    if (n == 0 || sc.border != screens[n - 1].border) {
      // As the platform does: home without an erase where every cell is painted.
      if (n == 0 && qm::covers_terminal(q)) qm::paint_home(q);
      else if (n == 0) qm::paint_clear(q);
      qm::paint_border(q, qm::border_look(sc.border, s.depth));
    }
    if (n == 0) qm::paint_whole_frame(q, s.tables, frame.data());
    else
      qm::paint_frame_changes(q, s.tables, frame.data(), qm::DrawnFrame{drawn.data(), q.place, {}});
    qm::paint_rest(q);
    t.play(q.out);
    p.look = q.look;
    p.row = q.row;
    p.col = q.col;
    p.saved_row = q.saved_row;
    p.saved_column = q.saved_column;
    p.saved_look = q.saved_look;
    ASSERT_EQ(qmtest::first_difference(t, s, frame, sc.border), "") << "update " << n;
    const int want = qm::terminal_row(p.place, sc.cursor_row);
    if (want >= 0) {
      ASSERT_EQ(t.row * 1000 + t.col, want * 1000 + p.place.left + sc.cursor_column)
          << "update " << n << " left the cursor elsewhere";
      ASSERT_EQ(p.row * 1000 + p.col, t.row * 1000 + t.col) << "the painter lost its cursor";
    }
    drawn = frame;
  }
  row = t.row;
  col = t.col;
}

TEST(TerminalCursor, RestsOnWhatIsCurrent) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<qm::Screen> screens = updates(c);
    ASSERT_GE(screens.size(), 2u);
    const qm::Screen& last = screens.back();
    if (last.cursor_row != c.row || last.cursor_column != c.col) {
      ADD_FAILURE() << "the screen's cursor at " << last.cursor_row << "," << last.cursor_column
                    << ", wanted at " << c.row << "," << c.col << "\n"
                    << qmtest::dump(last);
      continue;
    }
    if (c.last_is_clock) {
      const qm::Screen& before = screens[screens.size() - 2];
      EXPECT_NE(last.row_text(0), before.row_text(0));
      for (int r = 1; r < kRows; ++r) ASSERT_EQ(last.row_text(r), before.row_text(r));
    }
    for (const Terminal& term : kTerminals) {
      SCOPED_TRACE(std::string(term.term) + " " + std::to_string(term.cols) + "x" +
                   std::to_string(term.lines) + (term.no_save ? " without saving" : "") +
                   (term.no_rep ? " without rep" : "") + (term.no_xenl ? " without xenl" : "") +
                   (term.no_am ? " without am" : ""));
      int row = -1, col = -1;
      play(term, screens, row, col);
      if (HasFatalFailure() || IsSkipped()) return;
      const qm::Placement place = qm::place_screen(term.lines, term.cols);
      EXPECT_EQ(row * 1000 + col, qm::terminal_row(place, c.row) * 1000 + place.left + c.col);
    }
  }
}

// The cursor's way back costs little: the update that brings the cursor
// to the bar saves it there (ESC 7) where the terminal can, so that a clock
// tick is the move to the clock, the digit and ESC 8; elsewhere a move back.
TEST(TerminalCursor, ClockTickReturnsToTheBarCheaply) {
  qmtest::Painting s;
  if (!qmtest::load_painting("xterm-256color", true, ColourDepth::Indexed256, s))
    GTEST_SKIP() << "no terminfo entry";
  std::vector<Cell> before(static_cast<std::size_t>(kRows * kCols), Cell{' ', 0x30});
  for (int k = 0; k < 8; ++k) before[static_cast<std::size_t>(71 + k)].character = "12:00:00"[k];
  std::vector<Cell> after = before;
  after[78].character = '1';
  for (const bool save : {true, false}) {
    s.sequences.decsc = save;
    qm::Painter p;
    p.sequences = &s.sequences;
    p.lines = kRows;
    p.cols = kCols;
    p.place = qm::place_screen(kRows, kCols);
    qm::paint_whole_frame(p, s.tables, before.data());
    qm::aim_cursor(p, 9, 20);
    qm::paint_rest(p);
    EXPECT_EQ(p.out.ends_with("\033[10;21H\0337"), save) << "the bar's cell saved";
    qm::Painter q = p;
    q.out.clear();
    qm::aim_cursor(q, 9, 20);
    qm::paint_frame_changes(q, s.tables, after.data(), qm::DrawnFrame{before.data(), q.place, {}});
    qm::paint_rest(q);
    EXPECT_EQ(q.out, save ? "\033[;79H1\0338" : "\033[;79H1\033[10;21H");
    EXPECT_EQ(q.row * 1000 + q.col, 9 * 1000 + 20);
    // Nothing changed and the cursor where it rests: nothing to send.
    q.out.clear();
    EXPECT_FALSE(qm::paint_frame_changes(q, s.tables, after.data(),
                                         qm::DrawnFrame{after.data(), q.place, {}}));
    qm::paint_rest(q);
    EXPECT_EQ(q.out, "");
  }
}

}  // namespace
