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
#include "platform/terminal/paint/screen_placement.h"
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
      want.attributes.push_back(run('n', in.left) + run(line == bar ? 'b' : 'm', in.width()) +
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
    const int expected = k.keys.front() == key::kDown ? 2 : 1;
    EXPECT_EQ(ch.current, expected);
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
                              .attributes = {run('m', 76) + run('n', 4)},
                              .legend = legend}));
  // Option 2's message, its trailing blanks dropped, centred at 40 - 17 / 2.
  EXPECT_TRUE(matches(ch.c.screen, {.name = "message",
                                    .top = 24,
                                    .text = {full_row(blanks(32) + "the second option")},
                                    .attributes = {run('m', 76) + run('n', 4)},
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
  EXPECT_TRUE(
      matches(ch.c.screen, {.name = "clock row",
                            .top = 0,
                            .text = {" " + date + blanks(62) + time + " "},
                            .attributes = {"n" + run('t', 8) + run('n', 62) + run('t', 8) + "n"},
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

// With the mouse. Clicks come half a second after the window is drawn,
// past the double-click time; a letter typed at the end ends the call when
// the mouse chose nothing, and shows where the bar is.
constexpr int64_t kLater = 500;

qm::InputEvent wheel_notches(int row, int col, int notches) {
  qm::InputEvent e;
  e.kind = qm::InputEvent::Mouse;
  e.row = row;
  e.col = col;
  e.wheel = notches;
  return e;
}

// Pointer reports, buttons up, then the letter: the bar is on the option
// under the pointer's last report on an option line of the box. The
// terminal cells go through the placement of the screen on the terminal:
// centred on a larger one, a row left out on 24 lines.
TEST(MenuscreenChooser, TheBarFollowsThePointer) {
  struct Case {
    const char* name;
    int lines, columns;                  // the terminal
    std::vector<std::array<int, 2>> at;  // terminal cells, row and column
    int current, topline;
    int leave_out = 23;  // the row a terminal of 24 lines leaves out
  };
  std::vector<Case> cases;
  for (int row = 5; row <= 14; ++row)
    cases.push_back({"on an option", 25, 80, {{row, 12}}, row - 4, 1});
  const std::vector<Case> more = {
      {"over three options in turn", 25, 80, {{6, 12}, {7, 20}, {8, 25}}, 4, 1},
      {"on the frame and beside the box", 25, 80, {{8, 12}, {9, 9}, {10, 26}, {11, 60}}, 4, 1},
      {"on the top bar", 25, 80, {{0, 12}}, 1, 1},
      {"on the bottom bar", 25, 80, {{24, 12}}, 1, 1},
      {"back onto the box after the bar", 25, 80, {{24, 12}, {9, 12}}, 5, 1},
      {"centred on 31 x 100", 31, 100, {{3 + 8, 10 + 12}}, 4, 1},
      {"outside the centred screen: the top bar", 31, 100, {{1, 12}}, 1, 1},
      {"24 lines, row 23 left out", 24, 80, {{8, 12}}, 4, 1},
      {"24 lines, the bottom bar on the last", 24, 80, {{23, 12}}, 1, 1},
      {"24 lines, row 3 left out", 24, 80, {{7, 12}}, 4, 1, 3},
      {"24 lines, row 3 left out, the row below it", 24, 80, {{2, 12}, {3, 12}}, 1, 1, 3},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  qmtest::for_cases(cases, [](const Case& m) {
    Chooser ch(20, true);
    const qm::Placement place = qm::place_screen(m.lines, m.columns, m.leave_out);
    for (const auto& cell : m.at) {
      int row = 0, col = 0;
      qm::screen_cell(place, cell[0], cell[1], row, col);
      ch.p.mouse(row, col, 0, 10);
    }
    ch.p.key(key::kEnter, 100);
    EXPECT_EQ(ch.choose(kTen), key::kEnter);
    EXPECT_EQ(ch.current, m.current);
    EXPECT_EQ(ch.shell.menus.topline, m.topline);
    ch.expect_window(kTen, m.topline, m.current);
    EXPECT_TRUE(ch.p.tracking) << "reports stay on for the box the menus open next";
  });
}

// A click acts on its release over the option it was pressed on: the left
// button chooses, the right goes back; a press or release anywhere else
// chooses nothing.
TEST(MenuscreenChooser, AClickActsOnItsRelease) {
  struct Event {
    int row, col;
    unsigned buttons;
    int64_t after;
  };
  struct Case {
    const char* name;
    std::vector<Event> events;
    uint16_t back;
    int current;
  };
  const Case cases[] = {
      {"left, same cell", {{8, 12, 1, kLater}, {8, 12, 0, 80}}, key::kEnter, 4},
      {"left, released further along the row",
       {{8, 12, 1, kLater}, {8, 24, 0, 80}},
       key::kEnter,
       4},
      {"left, one read", {{8, 12, 1, kLater}, {8, 12, 0, 0}}, key::kEnter, 4},
      {"left, pointer moved there in the same read",
       {{20, 60, 0, kLater}, {8, 12, 0, 0}, {8, 12, 1, 0}, {8, 12, 0, 0}},
       key::kEnter,
       4},
      {"left, held a while",
       {{8, 12, 1, kLater}, {8, 12, 1, 3000}, {8, 12, 0, 2000}},
       key::kEnter,
       4},
      {"left, released on another row", {{8, 12, 1, kLater}, {9, 12, 0, 80}}, 'c', 5},
      {"left, dragged off and back",
       {{8, 12, 1, kLater}, {9, 12, 1, 50}, {8, 12, 0, 50}},
       key::kEnter,
       4},
      {"left, released beside the box", {{8, 12, 1, kLater}, {8, 40, 0, 80}}, 'c', 4},
      {"left, pressed beside the box", {{8, 40, 1, kLater}, {8, 12, 0, 80}}, 'c', 4},
      {"left, beside the box", {{8, 40, 1, kLater}, {8, 40, 0, 80}}, 'c', 1},
      {"left, on the frame", {{8, 9, 1, kLater}, {8, 9, 0, 80}}, 'c', 1},
      {"left, on the top bar", {{0, 12, 1, kLater}, {0, 12, 0, 80}}, 'c', 1},
      {"left, on the bottom bar", {{24, 40, 1, kLater}, {24, 40, 0, 80}}, 'c', 1},
      {"left, never released", {{8, 12, 1, kLater}}, 'c', 4},
      {"right, same cell", {{8, 12, 2, kLater}, {8, 12, 0, 80}}, key::kEsc, 0},
      {"right, one read", {{8, 12, 2, kLater}, {8, 12, 0, 0}}, key::kEsc, 0},
      {"right, released on another row", {{8, 12, 2, kLater}, {9, 12, 0, 80}}, 'c', 5},
      {"right, outside the box", {{8, 40, 2, kLater}, {8, 40, 0, 80}}, 'c', 1},
      {"middle", {{8, 12, 4, kLater}, {8, 12, 0, 80}}, 'c', 4},
      {"left held, right clicked",
       {{8, 12, 1, kLater}, {8, 12, 3, 50}, {8, 12, 1, 50}},
       key::kEsc,
       0},
  };
  qmtest::for_cases(cases, [](const Case& m) {
    Chooser ch(20, true);
    for (const Event& e : m.events) ch.p.mouse(e.row, e.col, e.buttons, e.after);
    ch.p.key('c', 100);
    EXPECT_EQ(ch.choose(kTen), m.back);
    EXPECT_EQ(ch.current, m.current);
    if (m.back == key::kEnter) ch.expect_window(kTen, 1, m.current);
  });
}

// A press this soon after the window was first drawn is the second click
// of a double-click: it chooses nothing, nor does its release.
TEST(MenuscreenChooser, APressWithinTheDoubleClickTimeChoosesNothing) {
  struct Case {
    int64_t after;  // the press, after the first drawing
    unsigned button;
    uint16_t back;
  };
  const Case cases[] = {{0, 1, 'c'},           {150, 1, 'c'}, {390, 1, 'c'},
                        {410, 1, key::kEnter}, {390, 2, 'c'}, {410, 2, key::kEsc}};
  qmtest::for_cases(cases, [](const Case& m) {
    Chooser ch(5, true);
    ch.p.mouse(7, 12, m.button, m.after);
    ch.p.mouse(7, 12, 0, 60);
    ch.p.key('c', 100);
    EXPECT_EQ(ch.choose(kTen), m.back);
  });
}

// A long menu: a pointer above or below the box that moves on that way
// scrolls it a line after each pause of mousespeed2; at rest, or moving
// back, or across, it does not; nor where the menu ends.
TEST(MenuscreenChooser, APointerBeyondTheBoxScrollsALongMenu) {
  struct Case {
    const char* name;
    int options, start, topline;
    std::vector<std::array<int, 2>> at;  // cells, a tenth of a second apart
    int current, shown_from, pauses;
  };
  const Case cases[] = {
      {"down past the bottom, three rows",
       20,
       10,
       1,
       {{14, 12}, {15, 12}, {16, 12}, {17, 12}},
       13,
       4,
       3},
      {"below, moving across", 20, 10, 1, {{14, 12}, {15, 12}, {15, 20}, {15, 30}}, 11, 2, 1},
      {"below, moving back up", 20, 10, 1, {{14, 12}, {17, 12}, {16, 12}, {15, 12}}, 11, 2, 1},
      {"from the middle straight below", 20, 3, 1, {{7, 12}, {18, 12}}, 11, 2, 1},
      {"up past the top", 20, 15, 11, {{5, 12}, {4, 12}, {3, 12}}, 9, 9, 2},
      {"up at the first line", 20, 1, 1, {{5, 12}, {4, 12}, {3, 12}}, 1, 1, 0},
      {"down at the end", 20, 20, 11, {{14, 12}, {15, 12}, {16, 12}}, 20, 11, 0},
      {"a short menu", 5, 5, 1, {{9, 12}, {10, 12}, {11, 12}}, 5, 1, 0},
  };
  qmtest::for_cases(cases, [](const Case& m) {
    Chooser ch(m.options, true);
    ch.shell.settings.mousespeed2 = 5;
    ch.current = m.start;
    ch.shell.menus.topline = m.topline;
    for (const auto& cell : m.at) ch.p.mouse(cell[0], cell[1], 0, 100);
    ch.p.key(key::kEnter, 5000);  // the pointer at rest meanwhile
    EXPECT_EQ(ch.choose(kTen), key::kEnter);
    EXPECT_EQ(ch.current, m.current);
    EXPECT_EQ(ch.shell.menus.topline, m.shown_from);
    ch.expect_window(kTen, m.shown_from, m.current);
    ASSERT_EQ(ch.p.tones.size(), static_cast<std::size_t>(m.pauses));
    for (const auto& t : ch.p.tones) EXPECT_TRUE(t.hz == 0 && t.hundredths == 5);
  });
}

// Each wheel notch moves the bar one option; a long menu scrolls; the bar
// stops at the ends, as the keys do not.
TEST(MenuscreenChooser, WheelNotchesMoveTheBar) {
  struct Case {
    const char* name;
    int start, topline;
    std::vector<int> notches;  // one report each
    int current, shown_from;
    int row = 20;  // where the reports say the pointer is
  };
  const Case cases[] = {
      {"one down", 1, 1, {1}, 2, 1},
      {"twelve down, one at a time", 1, 1, std::vector<int>(12, 1), 13, 4},
      {"three in one report", 1, 1, {3}, 4, 1},
      {"down and back up", 5, 1, {1, 1, -1}, 6, 1},
      {"up at the first", 1, 1, {-1, -1}, 1, 1},
      {"down at the last", 19, 11, {1, 1, 1}, 20, 11},
      {"up from the top of the window", 11, 11, {-1}, 10, 10},
      {"over another option: the notch only", 1, 1, {1}, 2, 1, 9},
  };
  qmtest::for_cases(cases, [](const Case& m) {
    Chooser ch(20, true);
    ch.current = m.start;
    ch.shell.menus.topline = m.topline;
    for (int n : m.notches) ch.p.event(wheel_notches(m.row, 12, n), 20);
    ch.p.key(key::kEnter, 100);
    EXPECT_EQ(ch.choose(kTen), key::kEnter);
    EXPECT_EQ(ch.current, m.current);
    EXPECT_EQ(ch.shell.menus.topline, m.shown_from);
    ch.expect_window(kTen, m.shown_from, m.current);
  });
}

// The blanker that starts by itself ends at a click, which does nothing
// else: the next key finds the bar where it was.
TEST(MenuscreenChooser, AClickWakesTheBlankerAndIsDropped) {
  for (const unsigned button : {1u, 2u}) {
    SCOPED_TRACE(button);
    Chooser ch(5, true);
    ch.shell.settings.savescreentime = 2;
    ch.p.keep_input_screens = true;
    ch.p.mouse(7, 12, button, 3500);
    ch.p.mouse(7, 12, 0, 80);
    ch.p.key('c', 500);
    EXPECT_EQ(ch.choose(kTen), 'c');
    EXPECT_EQ(ch.current, 1);
    const auto& shown = ch.p.input_screens;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].row_text(5).find("A Option 1"), std::string::npos) << "blank at the click";
    EXPECT_NE(shown[2].row_text(5).find("A Option 1"), std::string::npos) << "back at the key";
  }
}

// Keys typed before the chooser is ready are dropped with the mouse in
// use; without it they are taken in turn.
TEST(MenuscreenChooser, TypeAheadDroppedOnlyWithTheMouse) {
  for (const bool mouse : {false, true}) {
    SCOPED_TRACE(mouse);
    Chooser ch(5, mouse);
    ch.keys({key::kDown, key::kDown});
    ch.p.key(key::kEnter, 1);
    EXPECT_EQ(ch.choose(kTen), key::kEnter);
    EXPECT_EQ(ch.current, mouse ? 1 : 3);
  }
}

// A button held from before the call (pressed while a box was up) holds
// the keys until it is let go; its release chooses nothing.
TEST(MenuscreenChooser, AButtonHeldFromBeforeChoosesNothing) {
  Chooser ch(5, true);
  qm::mouseshow(ch.c);
  ch.p.mouse(7, 12, 1);
  qm::mousebuttons(ch.c);
  ch.p.key('b', kLater);  // dropped: the button is down
  ch.p.mouse(7, 12, 0, 100);
  ch.p.key('c', 100);
  EXPECT_EQ(ch.choose(kTen), 'c');
  EXPECT_EQ(ch.current, 1);
}

}  // namespace
