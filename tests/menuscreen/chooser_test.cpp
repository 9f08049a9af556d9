// The option chooser on the headless platform, called directly: the window
// over long option lists, letters and hot keys handed back, the message line,
// the top-bar clock, the blanker, and the mouse.
#include "menuscreen/chooser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "config/colours.h"
#include "config/settings.h"
#include "core/shell.h"
#include "menufile/text_list.h"
#include "mouse/mouse.h"
#include "support/cases.h"
#include "support/headless_run.h"
#include "support/screen_picture.h"
#include "widgets/screen_frame.h"

namespace {

using qmtest::full_row;
using qmtest::HeadlessRun;
using qmtest::matches;
using qmtest::run;
namespace key = qm::key;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A shell with the default colours, `count` options named "X Option n" and
// the standard and enhanced colours set as the navigation loop sets them.
struct Chooser {
  HeadlessRun r;
  qm::HeadlessPlatform& p = r.platform;
  qm::Console& c = *r.console;
  qm::Shell shell{c};
  qm::TextList options;
  std::array<std::string, 26> messages;
  int current = 1;
  uint8_t menu_attribute = 0, bar_attribute = 0;

  explicit Chooser(int count, bool mouse = false) {
    qm::Settings& st = shell.settings;
    qm::set_defaults(st, true);
    st.menubarforecolor = "b";  // a bar colour the set-colours service reads too
    qm::derive_colours(st);
    st.bottombarattr = qm::colour_attribute(st.bottombarcolor);
    st.menubarattr = qm::colour_attribute(st.menubarcolor);
    st.savescreentime = 30000;
    menu_attribute = qm::colour_attribute(st.menucolor);
    bar_attribute = qm::colour_attribute(st.menubarcolor);
    for (int i = 0; i < count; ++i)
      options.append(std::string(1, static_cast<char>('A' + i)) + " Option " +
                     std::to_string(i + 1));
    shell.run.topbardate = c.today();
    if (mouse) {
      p.has_mouse = true;
      shell.run.mouseactive = qm::mousereset(c) != 0;
    }
  }
  void keys(const std::vector<uint16_t>& codes, int64_t after = 0) {
    for (uint16_t k : codes) p.key(k, after);
  }
  // Runs the chooser once and gives the key it handed back.
  uint16_t choose(const qm::Rectangle& inside) {
    c.set_colours(shell.settings.menucolor, shell.settings.menubarcolor);
    qm::chooseoption(shell, options, messages, inside, current);
    return c.poll_key();
  }
  // Rows inside.top to inside.bottom as the window from `topline` shows
  // them, the bar on `bar` (0: none); everything else blank.
  void expect_window(const qm::Rectangle& in, int topline, int bar) const {
    qmtest::Picture want{
        .name = "window from line " + std::to_string(topline) + ", bar on " + std::to_string(bar),
        .top = in.top,
        .legend = {{'n', 0x07}, {'m', menu_attribute}, {'b', bar_attribute}}};
    for (int row = in.top; row <= in.bottom; ++row) {
      const int line = topline + row - in.top;
      std::string text = line <= options.count() ? options.fetch(line) : "";
      text.resize(static_cast<std::size_t>(in.width()), ' ');
      want.text.push_back(full_row(blanks(in.left) + text));
      want.attrs.push_back(run('n', in.left) + run(line == bar ? 'b' : 'm', in.width()) +
                           run('n', 80 - in.right - 1));
    }
    EXPECT_TRUE(matches(c.screen, want));
  }
};

const qm::Rectangle kTen{5, 10, 14, 25};  // ten rows, 16 columns

struct Moves {
  int options;
  qm::Rectangle inside;
  int start;
  std::vector<uint16_t> keys;
  int current, topline;
};

TEST(MenuscreenChooser, KeysMoveAndScrollTheWindow) {
  const qm::Rectangle four{5, 10, 8, 25};  // exactly four options
  const std::vector<Moves> cases = {
      {20, kTen, 10, {key::kDown}, 11, 2},
      {20, kTen, 1, {key::kDown, key::kDown}, 3, 1},
      {20, kTen, 1, std::vector<uint16_t>(11, key::kDown), 12, 3},
      {20, kTen, 1, {key::kPgDn}, 11, 11},
      {20, kTen, 15, {key::kPgDn}, 1, 1},
      {20, kTen, 10, {key::kDown, key::kUp, key::kPgDn}, 20, 11},
      {20, kTen, 1, {key::kEnd}, 20, 11},
      {20, kTen, 1, {key::kUp}, 20, 11},
      {20, kTen, 1, {key::kEnd, key::kDown}, 1, 1},
      {20, kTen, 1, {key::kEnd, key::kPgUp}, 10, 1},
      {20, kTen, 5, {key::kPgUp}, 20, 11},
      {20, kTen, 1,
       std::vector<uint16_t>{key::kEnd, key::kUp, key::kUp, key::kUp, key::kUp, key::kUp, key::kUp,
                             key::kUp, key::kUp, key::kUp, key::kUp},
       10, 10},
      {20, kTen, 1, {key::kEnd, key::kHome}, 1, 1},
      {20, kTen, 25, {}, 1, 1},  // beyond the list: back to the first
      {4, four, 1, {key::kPgDn}, 4, 1},
      {4, four, 2, {key::kPgDn}, 1, 1},
      {4, four, 4, {key::kPgUp}, 1, 1},
      {4, four, 3, {key::kPgUp}, 4, 1},
      {4, four, 4, {key::kDown}, 1, 1},
  };
  qmtest::for_cases(cases, [](const Moves& m) {
    Chooser ch(m.options);
    ch.current = m.start;
    ch.keys(m.keys);
    ch.keys({key::kEnter});
    EXPECT_EQ(ch.choose(m.inside), key::kEnter);
    EXPECT_EQ(ch.current, m.current);
    EXPECT_EQ(ch.shell.menus.topline, m.topline);
    ch.expect_window(m.inside, m.topline, m.current);
    EXPECT_EQ(ch.c.screen.cursor_row, m.inside.top + m.current - m.topline);
    EXPECT_EQ(ch.c.screen.cursor_column, m.inside.left);
  });
}

TEST(MenuscreenChooser, LettersAndHotKeysHandedBackOthersDropped) {
  struct Case {
    std::vector<uint16_t> keys;
    uint16_t back;
  };
  const std::vector<Case> cases = {
      {{'d', key::kF2, '@', 'c', 'x'}, 'c'},
      {{'D', '`', 'C'}, 'C'},
      {{key::kDown, key::kRight}, key::kRight},
      {{key::kLeft}, key::kLeft},
      {{key::kAltH}, key::kAltH},
      {{key::kF1}, key::kF1},
  };
  const qm::Rectangle in{5, 10, 7, 25};
  qmtest::for_cases(cases, [&](const Case& k) {
    Chooser ch(3);
    ch.keys(k.keys);
    EXPECT_EQ(ch.choose(in), k.back);
    EXPECT_EQ(ch.c.poll_key(), 0);  // the keys after it were dropped with the buffer
    const int cur = k.keys.front() == key::kDown ? 2 : 1;
    EXPECT_EQ(ch.current, cur);
    ch.expect_window(in, 1, 0);  // the bar was taken away
  });
  EXPECT_TRUE(qm::chooser_key('Z', 26) && qm::chooser_key('z', 26) &&
              qm::chooser_key(key::kAltQ, 0));
  EXPECT_FALSE(qm::chooser_key('[', 30) || qm::chooser_key('{', 30) || qm::chooser_key('a', 0));
}

TEST(MenuscreenChooser, EscClearsTheCurrentLineAndIsPushedBack) {
  Chooser ch(20);
  ch.current = 7;
  ch.keys({key::kEsc, 'a'});
  EXPECT_EQ(ch.choose(kTen), key::kEsc);
  EXPECT_EQ(ch.c.poll_key(), 0);
  EXPECT_EQ(ch.current, 0);
}

TEST(MenuscreenChooser, MessageBarAndColoursOnReturn) {
  Chooser ch(3);
  ch.messages[1] = "the second option   ";
  const qm::Rectangle in{5, 10, 9, 25};  // five rows for three options
  const uint8_t bottom = ch.shell.settings.bottombarattr;
  ch.keys({key::kDown, key::kEnter});
  ch.p.keep_input_screens = true;
  ch.choose(in);
  // Option 1 has no message: 76 blanks in the bottom-bar colour.
  const qm::Screen& first = ch.p.input_screens.at(0);
  const qmtest::Legend legend = {{'m', bottom}, {'n', 0x07}};
  EXPECT_TRUE(matches(first, {.name = "no message",
                              .top = 24,
                              .text = {blanks(80)},
                              .attrs = {run('m', 76) + run('n', 4)},
                              .legend = legend}));
  // Option 2's message, its trailing blanks dropped, centred at 40 - 17 / 2.
  EXPECT_TRUE(matches(ch.c.screen, {.name = "message",
                                    .top = 24,
                                    .text = {full_row(blanks(32) + "the second option")},
                                    .attrs = {run('m', 76) + run('n', 4)},
                                    .legend = legend}));
  ch.expect_window(in, 1, 2);
  EXPECT_EQ(ch.c.screen.standard, ch.menu_attribute);
  EXPECT_EQ(ch.c.screen.enhanced, ch.shell.settings.menubarattr);
  EXPECT_EQ(ch.c.screen.cursor_row, 6);
  EXPECT_EQ(ch.c.screen.cursor_column, 10);
}

TEST(MenuscreenChooser, MenuWithoutOptionsWaitsAndHandsBackEnter) {
  Chooser ch(0);
  ch.keys({key::kDown, key::kPgDn, 'a', key::kEnter});
  EXPECT_EQ(ch.choose(qm::Rectangle{5, 10, 4, 20}), key::kEnter);
  EXPECT_EQ(ch.current, 1);
  EXPECT_TRUE(matches(ch.c.screen, {.top = 5, .text = {blanks(80)}}));
}

// The clock row as the chooser leaves it: the date and the time in the
// top-bar colour, nothing else written.
void expect_clock(const Chooser& ch, const std::string& date, const std::string& time) {
  const uint8_t top = qm::colour_attribute(ch.shell.settings.topbarcolor);
  EXPECT_TRUE(matches(ch.c.screen, {.name = "clock row",
                                    .top = 0,
                                    .text = {" " + date + blanks(62) + time + " "},
                                    .attrs = {"n" + run('t', 8) + run('n', 62) + run('t', 8) + "n"},
                                    .legend = {{'n', 0x07}, {'t', top}}}));
}

// The clock texts the presented screens showed, each once, in order.
std::vector<std::string> clocks(const qm::HeadlessPlatform& p) {
  std::vector<std::string> out;
  for (const qm::Screen& s : p.snapshots) {
    const std::string t = s.row_text(0).substr(71, 8);
    if (t != blanks(8) && (out.empty() || out.back() != t)) out.push_back(t);
  }
  return out;
}

TEST(MenuscreenChooser, ClockTicksEachSecondWhileBlocked) {
  Chooser ch(3);
  ch.p.keep_snapshots = true;
  ch.p.key(key::kEnter, 3500);
  ch.shell.run.topbardate = qm::pack_date(1993, 3, 2);  // a day behind: rewritten at once
  ch.choose(qm::Rectangle{5, 10, 7, 25});
  EXPECT_EQ(clocks(ch.p), (std::vector<std::string>{"10:00:01", "10:00:02", "10:00:03"}));
  expect_clock(ch, "03/03/93", "10:00:03");
  EXPECT_EQ(ch.shell.run.topbardate, qm::pack_date(1993, 3, 3));
  // The wait blocks for whole seconds: a handful of screens, not a busy loop.
  EXPECT_LT(ch.p.presents, 20);
  EXPECT_EQ(ch.c.screen.cursor_row, 5);
  EXPECT_EQ(ch.c.screen.standard, ch.menu_attribute);
}

TEST(MenuscreenChooser, ClockAcrossMidnightRewritesTheDate) {
  Chooser ch(3);
  ch.p.set_now(qm::LocalTime{1993, 12, 31, 23, 59, 58, 50});
  ch.shell.run.topbardate = ch.c.today();
  ch.p.keep_snapshots = true;
  ch.p.key(key::kEnter, 2000);
  ch.choose(qm::Rectangle{5, 10, 7, 25});
  EXPECT_EQ(clocks(ch.p), (std::vector<std::string>{"23:59:59", "00:00:00"}));
  expect_clock(ch, "01/01/94", "00:00:00");
  EXPECT_EQ(ch.shell.run.topbardate, qm::pack_date(1994, 1, 1));
}

TEST(MenuscreenChooser, BlankerAfterIdleSecondsTakesItsKey) {
  struct Case {
    int32_t savescreentime;
    int64_t after;  // when Down comes
    bool blanked;   // the blanker takes Down; otherwise it moves the bar
  };
  const std::vector<Case> cases = {
      {0, 100, true}, {3, 2500, false}, {3, 3500, true}, {65536, 65537000, false}};
  qmtest::for_cases(cases, [](const Case& k) {
    Chooser ch(3);
    ch.shell.settings.savescreentime = k.savescreentime;
    ch.p.keep_input_screens = true;
    ch.p.key(key::kDown, k.after);
    ch.p.key(key::kEnter);
    const qm::Rectangle in{5, 10, 7, 25};
    EXPECT_EQ(ch.choose(in), key::kEnter);
    EXPECT_EQ(ch.current, k.blanked ? 1 : 2);
    const std::string shown = ch.p.input_screens.at(0).row_text(5);
    EXPECT_EQ(shown.find("A Option 1") == std::string::npos, k.blanked);
    ch.expect_window(in, 1, ch.current);
  });
}

// With the mouse: the pointer starts on the bar (row 5 for option 1 in
// kTen); the first pointer event places it, later ones move it.
TEST(MenuscreenChooser, MouseRowsMoveTheBarButtonsChoose) {
  struct Case {
    std::vector<int> rows;  // pointer events in column 12, buttons up
    unsigned buttons;       // then this, on the last row in `col`
    int col;
    uint16_t back;
    int current;
  };
  const std::vector<Case> cases = {
      // Off the option lines (column 26 is the frame) the bar moves one
      // step for every event that moved, and the press acts where it is.
      {{5, 6, 7}, 1, 26, key::kEnter, 3},
      {{5, 6, 7, 6}, 1, 26, key::kEnter, 2},
      {{5, 6, 9}, 1, 26, key::kEnter, 3},
      // A left press on an option line chooses that option.
      {{5, 6, 9}, 1, 12, key::kEnter, 5},
      {{5, 6, 7}, 1, 10, key::kEnter, 3},
      {{5, 6}, 1, 25, key::kEnter, 2},
      {{5, 6, 9}, 1, 9, key::kEnter, 3},  // the left frame
      {{5}, 2, 12, key::kEsc, 0},
      {{5, 6, 9}, 2, 12, key::kEsc, 0},  // the right button goes back wherever it is
      {{5, 6}, 4, 12, 0, 2},             // the middle button hands back nothing
      {{5}, 3, 12, 0, 1},
  };
  qmtest::for_cases(cases, [](const Case& m) {
    Chooser ch(20, true);
    for (int row : m.rows) ch.p.mouse(row, 12, 0, 1);
    ch.p.mouse(m.rows.back(), m.col, m.buttons, 1);
    EXPECT_EQ(ch.choose(kTen), m.back);
    EXPECT_EQ(ch.current, m.current);
    EXPECT_FALSE(ch.p.tracking);  // reset on leaving
  });
}

// A press straight onto an option, without a motion report first (as a
// terminal that reports only presses sends it): in a scrolled window, below
// the last option of a short menu, and on the bar itself.
TEST(MenuscreenChooser, ClickWithoutMotionChoosesTheLineUnderIt) {
  struct Case {
    int options, start, row, current;
  };
  for (const Case& m : {Case{20, 15, 5, 6}, Case{20, 15, 14, 15}, Case{3, 1, 7, 3},
                        Case{3, 2, 8, 2}, Case{3, 2, 6, 2}}) {
    SCOPED_TRACE(::testing::Message()
                 << m.options << " options from " << m.start << ", row " << m.row);
    Chooser ch(m.options, true);
    ch.current = m.start;
    ch.shell.menus.topline = m.start > 10 ? 6 : 1;
    ch.p.mouse(m.row, 15, 1, 1);
    ch.p.keep_input_screens = true;
    EXPECT_EQ(ch.choose(kTen), key::kEnter);
    EXPECT_EQ(ch.current, m.current);
    ch.expect_window(kTen, ch.shell.menus.topline, m.current);
  }
}

TEST(MenuscreenChooser, MouseStopsAtTheEndsKeyboardWraps) {
  const qm::Rectangle in{5, 10, 7, 25};
  struct Case {
    int start;
    int row, push;  // the pointer's row, then one row beyond the box
    int current;    // after the push and then a Down key
  };
  const Case cases[] = {{3, 7, 8, 1}, {1, 5, 4, 2}};
  qmtest::for_cases(cases, [&](const Case& m) {
    Chooser ch(3, true);
    ch.current = m.start;
    ch.p.mouse(m.row, 12, 0, 1);
    ch.p.mouse(m.push, 12, 0, 1);
    ch.p.key(key::kDown, 50);  // after the pause at the edge
    ch.p.mouse(m.push, 12, 1, 1);
    ch.p.keep_input_screens = true;
    EXPECT_EQ(ch.choose(in), key::kEnter);
    // After the push the bar stood where it was.
    EXPECT_TRUE(
        matches(ch.p.input_screens.at(2),
                {.top = m.row, .left = 10, .attrs = {"b"}, .legend = {{'b', ch.bar_attribute}}}));
    EXPECT_EQ(ch.current, m.current);
  });
}

TEST(MenuscreenChooser, TypeAheadDroppedOnlyWithTheMouse) {
  for (const bool mouse : {false, true}) {
    SCOPED_TRACE(mouse);
    Chooser ch(5, mouse);
    ch.keys({key::kDown, key::kDown});
    if (mouse) ch.p.mouse(5, 12, 1, 1);
    else ch.p.key(key::kEnter, 1);
    EXPECT_EQ(ch.choose(kTen), key::kEnter);
    EXPECT_EQ(ch.current, mouse ? 1 : 3);
  }
}

TEST(MenuscreenChooser, PointerPushedPastTheBottomScrollsOnlyWhileMoving) {
  Chooser ch(20, true);
  ch.shell.settings.mousespeed2 = 5;
  ch.current = 10;  // the bar and the pointer on the bottom row, 14
  ch.p.mouse(14, 12, 0, 1);
  for (int row = 15; row <= 17; ++row) ch.p.mouse(row, 12, 0, 100);
  // The pointer rests past the box for five seconds, then the button.
  ch.p.mouse(17, 12, 1, 5000);
  EXPECT_EQ(ch.choose(kTen), key::kEnter);
  EXPECT_EQ(ch.current, 13);
  EXPECT_EQ(ch.shell.menus.topline, 4);
  ch.expect_window(kTen, 4, 13);
  // One pause for each movement, none while the pointer rests.
  ASSERT_EQ(ch.p.tones.size(), 3u);
  for (const auto& t : ch.p.tones) EXPECT_TRUE(t.hz == 0 && t.hundredths == 5);
}

}  // namespace
