// A terminal of 80 x 24 through the real run cycle: every screen a user
// sees is painted, frame after frame, as the terminal platform paints it,
// and the terminal (a VT model) must show all of it but one body row that
// holds only the background pattern or shadows; no box, notice, prompt or
// message loses a row. The rows the choice matters for are checked as
// pictures of what the terminal shows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "platform/terminal/paint/screen_placement.h"
#include "platform/terminal/paint/update_planner.h"
#include "support/paint_check.h"
#include "support/screen_picture.h"
#include "support/session.h"

namespace {

using qm::kCols;
using qm::kRows;
using qmtest::Painting;
namespace key = qm::key;

constexpr int kLines = 24;

// One screen as the terminal showed it.
struct Shown {
  qm::Screen model;     // the screen presented
  int left_out = -1;    // the model row the terminal left out
  qm::Screen terminal;  // what the terminal showed, its rows from 0
};

// Paints `screens` one after another on a terminal of 80 x 24 as the
// terminal platform does; fails at the first screen the terminal does not
// show.
std::vector<Shown> play(const std::vector<qm::Screen>& screens, const Painting& s) {
  std::string error;
  std::vector<Shown> out;
  for (const qmtest::ShownFrame& f : qmtest::play_screens(screens, s, kLines, kCols, error))
    out.push_back({f.model, f.left_out, qmtest::shown_screen(f.terminal, s)});
  EXPECT_EQ(error, "");
  return out;
}

bool load_xterm(Painting& s) {
  return qmtest::load_painting("xterm-256color", true, qm::ColourDepth::Indexed256, s);
}

std::string ten_options() {
  std::string m;
  for (const char* o :
       {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"})
    m += std::string("O Low ") + o + "\r\nB echo " + o + "\r\n";
  return m;
}

// A main menu of three options: a sub-menu of ten options from row 18
// whose box reaches row 23 with its shadow, an option with a password,
// and a plain one.
const std::string kMenu = "MB 5 10\r\nO Down low\r\nMS The low menu\r\nMB 18 40\r\n" +
                          ten_options() + "ME\r\nO Guarded\r\nP secret\r\nB echo two\r\n" +
                          "O Plain\r\nB echo three\r\nME\r\n";

// A session's screens played on the terminal; the one shown when key `at`
// (from 0) was taken, or null when none.
struct Played {
  std::vector<qm::Screen> snapshots;
  std::vector<Shown> shown;
  const Shown* when(const qmtest::Session& session, std::size_t at) const {
    if (at >= session.r.platform.input_screens.size()) return nullptr;
    const qm::Screen& want = session.at(at);
    const Shown* found = nullptr;
    for (const Shown& sh : shown)
      if (sh.model.cells() == want.cells()) found = &sh;
    return found;
  }
};

Played play_session(qmtest::Session& session, const Painting& s, const std::string& tail = "") {
  session.r.platform.keep_snapshots = true;
  try {
    session.run(tail);
  } catch (const qm::ScriptExhausted&) {
  }
  Played p;
  p.shown = play(session.r.platform.snapshots, s);
  return p;
}

// Pictures of the terminal's rows: `n` cells of the body's pattern, and a
// row of the pattern with `middle` from column `at`.
std::string pattern(int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += "░";
  return out;
}
int glyphs(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}
std::string on_pattern(int at, const std::string& middle) {
  return pattern(at) + middle + pattern(kCols - at - glyphs(middle));
}
// The bottom bar with a message centred.
std::string bar(const std::string& message) {
  return qmtest::full_row(std::string(40 - message.size() / 2, ' ') + message);
}
// Attribute lines: runs of letters, each a letter and its count.
std::string attributes(std::initializer_list<std::pair<char, int>> runs) {
  std::string out;
  for (const auto& [letter, n] : runs) out += qmtest::run(letter, n);
  return out;
}

const qmtest::Legend kLegend = {
    {'b', 0x17},  // the body's pattern
    {'s', 0x07},  // a shadow on it
    {'t', 0x30},  // the bars
    {'m', 0x5F},  // help pages, exit notice, date and time box
    {'v', 0x71},  // version box
    {'r', 0x4F},  // "Access Denied!"
    {'n', 0x1F},  // the notice box
    {'k', 0x3E},  // the menu colour: menus and the calendar
    {'x', 0x3D},  // menu frames
    {'c', 0x3F},  // the calculator
    {'f', 0x70},  // input fields
    {'p', 0x30},  // the password box
};

struct Case {
  std::string name;
  std::vector<uint16_t> keys;
  std::size_t at;                         // the screen when this key (from 0) was taken
  int left_out;                           // the model row the terminal leaves out
  std::vector<qmtest::Picture> terminal;  // rows of what the terminal shows
  bool only_background = true;            // false: no row holds only the background
};

std::vector<Case> cases() {
  const std::string low = " The low menu";  // the message as written after "MS"
  return {
      {"help, page one",
       {key::kAltH, 'a', 'b', key::kAltQ, 'x'},
       1,
       23,
       {{.top = 20,
         .text = {on_pattern(15, "╚═════════< Press Any Key To Continue >═══════════╝"),
                  pattern(80), pattern(80), bar(low)},
         .attributes = {attributes({{'b', 15}, {'m', 51}, {'b', 14}}), attributes({{'b', 80}}),
                        attributes({{'b', 80}}), attributes({{'t', 80}})}}}},
      {"help, page two",
       {key::kAltH, 'a', 'b', key::kAltQ, 'x'},
       2,
       23,
       {{.top = 21,
         .text = {on_pattern(45, "╚═< Press Any Key To Continue >══╝"), pattern(80), bar(low)},
         .attributes = {attributes({{'b', 45}, {'m', 34}, {'b', 1}}), attributes({{'b', 80}}),
                        attributes({{'t', 80}})}}}},
      {"version box",
       {key::kAltV, 'v', key::kAltQ, 'x'},
       1,
       23,
       {{.top = 12,
         .text = {on_pattern(24, "└───────────────────────────┘"), pattern(80)},
         .attributes = {attributes({{'b', 24}, {'v', 29}, {'s', 1}, {'b', 26}}),
                        attributes({{'b', 25}, {'s', 29}, {'b', 26}})}}}},
      // Rows 3 to 23 hold the notice: row 2 above it is left out.
      {"exit notice",
       {key::kEsc, 'x'},
       1,
       2,
       {{.name = "the notice's top edge on the third line",
         .top = 1,
         .text = {pattern(80),
                  on_pattern(10, "╔════════════════════════════════════════════════════════╗")},
         .attributes = {attributes({{'b', 80}}), attributes({{'b', 10}, {'m', 58}, {'b', 12}})}},
        {.name = "the notice's bottom edge above the bottom bar",
         .top = 21,
         .text = {on_pattern(10, "║                                                        ║"),
                  on_pattern(10, "╚═════════════< Press Any Key To Continue >══════════════╝"),
                  bar(low)},
         .attributes = {attributes({{'b', 10}, {'m', 58}, {'b', 12}}),
                        attributes({{'b', 10}, {'m', 58}, {'b', 12}}), attributes({{'t', 80}})}}}},
      {"password prompt",
       {key::kDown, key::kEnter, 'w', key::kEnter, 'k', key::kAltQ, 'x'},
       2,
       23,
       {{.top = 9,
         .left = 33,
         .text = {"╔═Password:══╗░", "║            ║░", "║            ║░", "║            ║░",
                  "╚════════════╝░", "░░░░░░░░░░░░░░░"},
         .attributes = {"pprrrrrrrrrppp.", "pppppppppppppps", "ppffffffffffpps", "pppppppppppppps",
                        "pppppppppppppps", "bssssssssssssss"},
         .legend = {{'p', 0x30}, {'r', 0x4F}, {'f', 0x70}, {'s', 0x07}, {'b', 0x17}}}}},
      {"message box",
       {key::kDown, key::kEnter, 'w', key::kEnter, 'k', key::kAltQ, 'x'},
       4,
       23,
       {{.top = 13,
         .text = {on_pattern(12, "╚═════════════════════════════╝"), pattern(80)},
         .attributes = {attributes({{'b', 12}, {'r', 31}, {'s', 1}, {'b', 36}}),
                        attributes({{'b', 13}, {'s', 31}, {'b', 36}})}}}},
      {"calendar",
       {key::kAltC, key::kEsc, key::kAltQ, 'x'},
       1,
       23,
       {{.top = 21,
         .text = {on_pattern(10, "└────────────────────┘"), pattern(80), bar(low)},
         .attributes = {attributes({{'b', 10}, {'k', 22}, {'s', 1}, {'b', 47}}),
                        attributes({{'b', 11}, {'s', 22}, {'b', 47}}), attributes({{'t', 80}})}}}},
      {"calculator",
       {key::kAltJ, 'h', 'x', key::kEsc, key::kAltQ, 'x'},
       1,
       23,
       {{.top = 21,
         .text = {on_pattern(10, "╚════════════════════════════════════════╝"), pattern(80),
                  bar(low)},
         .attributes = {attributes({{'b', 10}, {'c', 42}, {'s', 1}, {'b', 27}}),
                        attributes({{'b', 11}, {'s', 42}, {'b', 27}}), attributes({{'t', 80}})}}}},
      // Rows 2 to 23 hold the help and row 1 the calculator's top edge: the
      // blank line of the help's lower half is left out, its text and its
      // edges stay.
      {"calculator help",
       {key::kAltJ, 'h', 'x', key::kEsc, key::kAltQ, 'x'},
       2,
       20,
       {{.top = 18,
         .text = {on_pattern(10, "║  When  Making  Ordinary  Calculations,  ║"),
                  on_pattern(10, "║  It Is Not Necessary To Use The '=' Key ║"),
                  on_pattern(10, "║  Simply Enter The Number, Followed By   ║"),
                  on_pattern(10, "║  The Appropriate Key ( + - * / )        ║"),
                  on_pattern(10, "╚═════════════════════════════════════════╝"), bar(low)},
         .attributes = {attributes({{'b', 10}, {'m', 43}, {'b', 27}}),
                        attributes({{'b', 10}, {'m', 43}, {'b', 27}}),
                        attributes({{'b', 10}, {'m', 43}, {'b', 27}}),
                        attributes({{'b', 10}, {'m', 43}, {'b', 27}}),
                        attributes({{'b', 10}, {'m', 43}, {'b', 27}}), attributes({{'t', 80}})}}},
       false},
      {"date and time box",
       {key::kAltD, key::kEsc, key::kAltQ, 'x'},
       1,
       23,
       {{.top = 9,
         .left = 28,
         .text = {"│                     │░", "│ New Date  03/03/93  │░",
                  "│ New Time  10:00:00  │░", "└─────────────────────┘░",
                  "░░░░░░░░░░░░░░░░░░░░░░░░"},
         .attributes = {"mmmmmmmmmmmmmmmmmmmmmmms", "mmmmmmmmmmmmffffffffmmms",
                        "mmmmmmmmmmmmffffffffmmms", "mmmmmmmmmmmmmmmmmmmmmmms",
                        "bsssssssssssssssssssssss"}}}},
      // The sub-menu's frame ends on row 22, its shadow on row 23.
      {"a menu box reaching row 23",
       {key::kEnter, key::kEsc, key::kAltQ, 'x'},
       1,
       23,
       {{.top = 21,
         .text = {on_pattern(39, "│D  Low four  │"), on_pattern(39, "└─────────────┘"), bar("")},
         .attributes = {attributes({{'b', 39}, {'x', 1}, {'k', 13}, {'x', 1}, {'s', 1}, {'b', 25}}),
                        attributes({{'b', 39}, {'x', 15}, {'s', 1}, {'b', 25}}),
                        attributes({{'t', 80}})}}}},
  };
}

// The row left out holds only the background: the body's pattern, or
// shadows on it.
testing::AssertionResult only_background(const qm::Screen& s, int row) {
  for (int c = 0; c < kCols; ++c)
    if (!s.background()[static_cast<std::size_t>(row * kCols + c)])
      return testing::AssertionFailure()
             << "row " << row << " column " << c << " is not background";
  return testing::AssertionSuccess();
}

TEST(TwentyFourLines, EveryScreenKeepsItsBoxesWhole) {
  Painting s;
  if (!load_xterm(s)) GTEST_SKIP() << "no terminfo entry";
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    qmtest::Session session(kMenu);
    session.keys(c.keys);
    const Played p = play_session(session, s);
    const Shown* shown = p.when(session, c.at);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->left_out, c.left_out) << qmtest::dump(shown->model);
    if (c.only_background) {
      EXPECT_TRUE(only_background(shown->model, shown->left_out)) << qmtest::dump(shown->model);
    }
    for (qmtest::Picture picture : c.terminal) {
      if (picture.name.empty()) picture.name = c.name;
      if (picture.legend.empty()) picture.legend = kLegend;
      EXPECT_TRUE(qmtest::matches(shown->terminal, picture));
    }
  }
}

// The fatal-error box on its own pattern: the cursor waits on row 23, so
// row 22 is left out; the box and its shadow stand whole.
TEST(TwentyFourLines, FatalErrorBox) {
  Painting s;
  if (!load_xterm(s)) GTEST_SKIP() << "no terminfo entry";
  qmtest::Session session(kMenu);
  const Played p = play_session(session, s, "/m missing.mnu");
  ASSERT_FALSE(p.shown.empty());
  const Shown& fatal = p.shown.back();
  EXPECT_EQ(fatal.left_out, 22);
  EXPECT_TRUE(only_background(fatal.model, 22));
  const std::string edge = " " + pattern(78) + " ";
  EXPECT_TRUE(qmtest::matches(
      fatal.terminal,
      {.name = "the fatal-error box",
       .top = 11,
       .text = {" ░░░░░░░░░░░░░░░░░░░█ unable to open menu file missing.mnu █░░░░░░░░░░░░░░░░░░░ ",
                " ░░░░░░░░░░░░░░░░░░░█                                      █░░░░░░░░░░░░░░░░░░░ ",
                " ░░░░░░░░░░░░░░░░░░░█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█░░░░░░░░░░░░░░░░░░░ ",
                edge},
       .attributes = {attributes({{'y', 20}, {'g', 1}, {'e', 38}, {'g', 1}, {'o', 1}, {'y', 19}}),
                      attributes({{'y', 20}, {'g', 1}, {'e', 38}, {'g', 1}, {'o', 1}, {'y', 19}}),
                      attributes({{'y', 20}, {'g', 40}, {'o', 1}, {'y', 19}}),
                      attributes({{'y', 21}, {'o', 40}, {'y', 19}})},
       .legend = {{'y', 0x1E}, {'g', 0x08}, {'e', 0x0E}, {'o', 0x06}}}));
  EXPECT_TRUE(qmtest::matches(fatal.terminal, {.name = "the last lines",
                                               .top = 21,
                                               .text = {edge, edge, qmtest::full_row()},
                                               .attributes = {qmtest::run('y', 80)},
                                               .legend = {{'y', 0x1E}}}));
}

// The notice of the edit command, while the editor runs.
TEST(TwentyFourLines, NoticeBox) {
  Painting s;
  if (!load_xterm(s)) GTEST_SKIP() << "no terminfo entry";
  qmtest::Session session(kMenu, "editor=myed\r\n");
  session.dir.write("bin/myed", "#!/bin/sh\n");
  session.r.platform.env = {{"PATH", session.dir.path() + "/bin"}};
  session.keys({key::kAltE, key::kEnter, key::kAltQ, 'x'});
  const Played p = play_session(session, s, "/edit");
  const Shown* notice = nullptr;
  for (const Shown& sh : p.shown)
    if (!notice && sh.model.row_text(11).find("Swapping") != std::string::npos) notice = &sh;
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->left_out, 23);
  EXPECT_TRUE(qmtest::matches(
      notice->terminal,
      {.name = "the notice box",
       .top = 11,
       .text = {on_pattern(18, "║ Swapping Memory To Disk To Run Editor   ║"),
                on_pattern(18, "║                                         ║"),
                on_pattern(18, "╚═════════════════════════════════════════╝"), pattern(80)},
       .attributes = {attributes({{'b', 18}, {'n', 43}, {'s', 1}, {'b', 18}}),
                      attributes({{'b', 18}, {'n', 43}, {'s', 1}, {'b', 18}}),
                      attributes({{'b', 18}, {'n', 43}, {'s', 1}, {'b', 18}}),
                      attributes({{'b', 19}, {'s', 43}, {'b', 18}})},
       .legend = kLegend}));
}

// The blanker's text wanders over every row, row 23 included: the row it
// stands on is never the one left out.
TEST(TwentyFourLines, BlankerTextNeverLeftOut) {
  Painting s;
  if (!load_xterm(s)) GTEST_SKIP() << "no terminfo entry";
  qmtest::Session session(kMenu);
  session.r.platform.key(key::kAltB, 1);
  session.r.platform.key('k', 26000);
  session.keys({key::kAltQ, 'x'});
  const Played p = play_session(session, s);
  int rows = 0;
  for (const Shown& sh : p.shown)
    for (int r = 1; r < kRows - 1; ++r)
      if (sh.model.row_text(r).find("press any key to continue") != std::string::npos) {
        ++rows;
        EXPECT_NE(sh.left_out, r) << qmtest::dump(sh.model);
      }
  EXPECT_GE(rows, 23);
}

}  // namespace
