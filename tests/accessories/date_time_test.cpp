// The date and time box: its face, the values it sets on the headless
// clock and those it refuses, Esc, a clock the system will not let us set,
// and the start-up prompt of a clock that was never set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessories/date_time.h"
#include "config/settings.h"
#include "console/console.h"
#include "core/shell.h"
#include "platform/headless/headless_platform.h"
#include "support/cases.h"
#include "support/console_fixture.h"
#include "support/headless_run.h"
#include "support/screen_picture.h"
#include "support/session.h"

namespace {

using qmtest::dump;
using qmtest::Session;
namespace key = qm::key;

struct Box : qmtest::ConsoleFixture {
  qm::Shell shell{console};
  Box() {
    qm::set_defaults(shell.settings, true);
    shell.run.topbardate = qm::pack_date(1993, 3, 3);
  }
  // Types the date field's six digits, Enter, the time field's, Enter.
  void enter(const std::string& date, const std::string& time) {
    for (unsigned char ch : date) platform.key(ch, 1);
    platform.key(key::kEnter, 1);
    for (unsigned char ch : time) platform.key(ch, 1);
    platform.key(key::kEnter, 1);
  }
  qm::LocalTime clock() const { return platform.clock_now(); }
};

TEST(DateTime, SetsWhatDosAcceptsAndPutsBackWhatItRefuses) {
  struct Case {
    std::string date, time;
    int year, month, day;      // the clock's date afterwards
    int hour, minute, second;  // its time right after the box
    bool date_set;             // the date was accepted
  };
  const std::vector<Case> cases = {
      {"123199", "235958", 1999, 12, 31, 23, 59, 58, true},
      {"010100", "000000", 2000, 1, 1, 0, 0, 0, true},
      {"010150", "120000", 2050, 1, 1, 12, 0, 0, true},
      {"022900", "100000", 2000, 2, 29, 10, 0, 0, true},  // 2000 is a leap year
      {"010151", "093000", 1993, 3, 3, 9, 30, 0, false},  // 1951: before DOS's years
      {"023093", "100000", 1993, 3, 3, 10, 0, 0, false},  // no 30 February
      {"130193", "100000", 1993, 3, 3, 10, 0, 0, false},  // no 13th month
      {"030393", "250000", 1993, 3, 3, 10, 0, 0, true},   // refused: back to the opening time
      {"030393", "106000", 1993, 3, 3, 10, 0, 0, true},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    Box b;
    b.platform.set_now({1993, 3, 3, 10, 0, 0, 0});
    b.enter(c.date, c.time);
    qm::setdatetime(b.shell);
    const qm::LocalTime t = b.clock();
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
              std::vector<int>({c.year, c.month, c.day, c.hour, c.minute, c.second}))
        << c.date << " " << c.time;
    // An accepted date goes to the top bar as the clock received it, 20YY
    // for 00 to 50; a refused one leaves the top bar alone.
    EXPECT_EQ(b.shell.run.topbardate, qm::pack_date(c.year, c.month, c.day)) << c.date;
    EXPECT_EQ(b.console.screen.row_text(0).substr(1, 8),
              c.date_set ? qm::date_text(b.shell.run.topbardate) : std::string(8, ' '))
        << c.date;
  });
}

TEST(DateTime, EnterThroughBothFieldsPutsTheClockBackToItsOpeningTime) {
  Box b;
  b.platform.key(key::kEnter, 1);
  b.platform.key(key::kEnter, 40000);  // forty seconds in the box
  qm::setdatetime(b.shell);
  const qm::LocalTime t = b.clock();
  EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
            std::vector<int>({1993, 3, 3, 10, 0, 0}));
}

TEST(DateTime, EscLeavesTheClockRunning) {
  Box b;
  b.platform.key('1', 1);
  b.platform.key(key::kEsc, 40000);
  qm::setdatetime(b.shell);
  const qm::LocalTime t = b.clock();
  EXPECT_EQ(std::vector<int>({t.day, t.hour, t.minute, t.second}),
            std::vector<int>({3, 10, 0, 40}));
  EXPECT_EQ(b.shell.run.topbardate, qm::pack_date(1993, 3, 3));
}

TEST(DateTime, ShortTimeTextIsRefusedWithoutAsking) {
  Box b;
  EXPECT_EQ(qm::setdostime(b.console, "  1200  "), 0);
  EXPECT_EQ(qm::setdostime(b.console, " 120000 "), 1);
  EXPECT_EQ(b.clock().hour, 12);
  EXPECT_EQ(qm::getdostime(b.console), "120000");
  EXPECT_EQ(qm::getdosdate(b.console), qm::pack_date(1993, 3, 3));
}

TEST(DateTime, AClockWeMayNotSetSaysSo) {
  Box b;
  b.platform.clock_answer = qm::ClockSet::NotPermitted;
  b.platform.keep_input_screens = true;
  b.enter("123199", "235959");
  b.platform.key(' ', 1);  // the key that closes the message
  qm::setdatetime(b.shell);
  const qm::Screen& msg = b.platform.input_screens.back();
  EXPECT_NE(msg.row_text(10).find("Not Permitted To Set The Clock"), std::string::npos)
      << dump(msg);
  EXPECT_EQ(b.shell.run.topbardate, qm::pack_date(1993, 3, 3));
  EXPECT_EQ(b.clock().year, 1993);
  EXPECT_EQ(b.platform.pending(), 0u);
}

TEST(DateTime, BoxOverTheMenuAndGoneAfterwards) {
  const std::string menu = "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n";
  Session s(menu);
  s.keys({key::kAltD, key::kEsc, key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  const qm::Screen& box = s.at(1);
  // Rows 7 to 14 as the menu showed them, with the box and its shadow over them.
  EXPECT_TRUE(qmtest::matches(
      box,
      {.name = "date box over the menu",
       .top = 8,
       .left = 28,
       .text = {"┌─────────────────────┐¤", "│                     │¤", "│ New Date  03/03/93  │¤",
                "│ New Time  10:00:00  │¤", "└─────────────────────┘¤", "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤"},
       .attributes = {"vvvvvvvvvvvvvvvvvvvvvvv~", "vvvvvvvvvvvvvvvvvvvvvvvs",
                      "vvvvvvvvvvvveeeeeeeevvvs", "vvvvvvvvvvvveeeeeeeevvvs",
                      "vvvvvvvvvvvvvvvvvvvvvvvs", "~sssssssssssssssssssssss"},
       .legend = {{'v', 0x5F}, {'e', 0x70}, {'s', qmtest::kShadowed}, {'~', qmtest::kUnder}},
       .under = &s.at(0),
       .first = 7,
       .last = 14}));
  EXPECT_EQ(box.cursor_row, 10);
  EXPECT_EQ(box.cursor_column, 40);
  EXPECT_TRUE(box.cursor_visible);
  EXPECT_TRUE(qmtest::same(s.at(2), s.at(0)));
}

TEST(DateTime, ForcedateAsksOnlyWhileTheClockSays1980) {
  const std::string menu = "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n";
  for (int year : {1980, 1993}) {
    Session s(menu, "forcedate=y\r\n");
    s.r.platform.set_now({year, 6, 1, 8, 0, 0, 0});
    s.keys({key::kEsc, key::kAltQ});
    EXPECT_EQ(s.run(), 1);
    const bool asked = s.at(0).row_text(10).find("New Date") != std::string::npos;
    EXPECT_EQ(asked, year == 1980) << year;
  }
}

TEST(DateTime, TheCalendarRightAfterShowsTheYearThatWasSet) {
  const std::string menu = "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n";
  Session s(menu);
  s.keys({key::kAltD});
  s.text("010100\r\r");
  s.keys({key::kAltC, key::kEsc, key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  const qm::Screen& cal = s.at(s.r.platform.input_screens.size() - 2);
  EXPECT_EQ(cal.row_text(2).substr(10, 22), "\xB3January 2000        \xB3") << dump(cal);
  EXPECT_EQ(cal.row_text(0).substr(0, 10), " 01/01/00 ");
}

}  // namespace
