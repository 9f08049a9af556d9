// The calendar over a painted screen: its box, grid and month as shown, the
// day, week, month, year and sideways keys with their carries and limits,
// and the screen and cursor put back on Enter and Esc.
#include "accessories/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "support/cases.h"
#include "support/console_fixture.h"
#include "support/painted.h"
#include "support/screen_picture.h"

namespace {

// Draws the screen the calendar should show and compares it whole with the one recorded. Each case
// states a month's title, first weekday, length, highlighted day and sideways shift; expected()
// turns these into rows of text and attributes, and expect_screen() lays them over the painted
// background. The fixture queues the keys before the calendar runs and hands back the screen seen
// at the closing key. The facts of each month stand in the tables, so an error in the calendar's
// own date arithmetic cannot hide itself.
constexpr uint8_t kStd = 0x1E, kEnh = 0x4F;

// The box as drawn at its home place, rows 1 to 21; row 2 holds the title.
const char* const kPicture[21] = {
    "┌────────────────────┐", "│                    │", "│Su Mo Tu We Th Fr Sa│",
    "├──┬──┬──┬──┬──┬──┬──┤", "│  │  │  │  │  │  │  │", "├──┼──┼──┼──┼──┼──┼──┤",
    "│  │  │  │  │  │  │  │", "├──┼──┼──┼──┼──┼──┼──┤", "│  │  │  │  │  │  │  │",
    "├──┼──┼──┼──┼──┼──┼──┤", "│  │  │  │  │  │  │  │", "├──┼──┼──┼──┼──┼──┼──┤",
    "│  │  │  │  │  │  │  │", "├──┼──┼──┼──┼──┼──┼──┤", "│  │  │  │  │  │  │  │",
    "├──┴──┴──┴──┴──┴──┴──┤", "│ ^PgUp/PgDn - Year  │", "│  PgUp/PgDn - Month │",
    "│  ^→ / ^←   - Move  │", "│  ↑ ↓ → ←   - Days  │", "└────────────────────┘"};

// What the calendar should show: a month given by its title, the weekday
// of its first day (0 = Sunday) and its length, the highlighted day and
// the sideways shift.
struct Shown {
  std::string title;
  // The shift counts columns from the home column 10 and is negative to the left, so -10 puts the
  // box at column 0.
  int offset, days, day, shift = 0;
};

// The calendar of `m` as a picture over the painted screen; the rest of
// the screen is as painted.
qmtest::Picture expected(const Shown& m, const qm::Screen& under) {
  // The picture keeps a pointer to `under`, so that screen must outlive it. Comparing rows 0 to 24
  // also catches stray drawing outside the box.
  qmtest::Picture p{
      .name = m.title + ", day " + std::to_string(m.day) + ", moved " + std::to_string(m.shift),
      .top = 1,
      .left = 10 + m.shift,
      .legend = {{'c', kStd}, {'h', kEnh}, {'s', qmtest::kShadowed}, {'~', qmtest::kUnder}},
      .under = &under,
      .first = 0,
      .last = 24};
  // Each box row is 22 cells plus one to its right. That extra cell is in shadow except beside the
  // top row, because the shadow falls one row down and one column right.
  for (int line = 0; line < 21; ++line) {
    p.text.push_back(std::string(kPicture[line]) + "¤");
    p.attributes.push_back(std::string(22, 'c') + (line == 0 ? "~" : "s"));
  }
  std::string title = m.title;
  title.resize(20, ' ');
  p.text[1] = "│" + title + "│¤";
  // Six week rows are needed for the worst case: 31 days from Saturday take 6 + 31 = 37 cells,
  // more than the 35 of five rows.
  for (int week = 0; week < 6; ++week) {
    std::string text = "│", attributes = "c";
    for (int weekday = 0; weekday < 7; ++weekday) {
      // With offset 1, Sunday of week 0 gives 0 + 0 - 1 + 1 = 0 and stays blank, and Monday gives
      // day 1.
      const int day = 7 * week + weekday - m.offset + 1;
      const bool shown = day >= 1 && day <= m.days;
      text += shown && day >= 10 ? std::to_string(day) : shown ? " " + std::to_string(day) : "  ";
      text += "│";
      attributes += (day == m.day ? "hh" : "cc") + std::string("c");
    }
    // Week rows alternate with rules, so weeks 0 to 5 go to indexes 4, 6, 8, 10, 12 and 14.
    p.text[static_cast<std::size_t>(4 + 2 * week)] = text + "¤";
    p.attributes[static_cast<std::size_t>(4 + 2 * week)] = attributes + "s";
  }
  std::string below;
  for (int i = 0; i < 23; ++i) below += "¤";
  p.text.push_back(below);
  p.attributes.push_back("~" + std::string(22, 's'));
  return p;
}

void expect_screen(const qm::Screen& actual, const Shown& m) {
  EXPECT_TRUE(qmtest::matches(actual, expected(m, qmtest::painted_screen())));
}

struct Fixture : qmtest::ConsoleFixture {
  Fixture() { painted(kStd, kEnh, 12, 40); }
  // Opens the calendar at `date`, presses `keys` and then `close`; returns
  // the screen shown when `close` was pressed.
  const qm::Screen& run(qm::PackedDate date, const std::vector<uint16_t>& keys,
                        uint16_t close = qm::key::kEsc) {
    for (uint16_t k : keys) platform.key(k, 1);
    // The closing key must be queued last, since the keys are read in order and later ones would
    // be left over.
    platform.key(close, 1);
    qm::calendar(console, date);
    // The reference points into the fixture's platform, so it must not be used once the fixture is
    // gone.
    return platform.input_screens.back();
  }
};

TEST(CalendarOpens, MonthDrawnWithItsDayHighlighted) {
  struct Case {
    qm::PackedDate date;
    Shown shown;
  };
  // The number after the title is the first weekday: February 1993 begins on Monday, 1. February
  // has 28 days in 1900 and 2100 but 29 in 2000, because a century year is a leap year only when
  // 400 divides it.
  const Case cases[] = {
      {qm::pack_date(1993, 2, 15), {"February 1993", 1, 28, 15}},
      {qm::pack_date(1993, 8, 1), {"August 1993", 0, 31, 1}},      // begins on Sunday
      {qm::pack_date(1998, 2, 28), {"February 1998", 0, 28, 28}},  // four week rows
      {qm::pack_date(1993, 1, 31), {"January 1993", 5, 31, 31}},   // 31 days from Friday
      {qm::pack_date(2000, 1, 30), {"January 2000", 6, 31, 30}},   // 31 days from Saturday
      {qm::pack_date(1995, 4, 30), {"April 1995", 6, 30, 30}},     // 30 days from Saturday
      {qm::pack_date(1900, 2, 1), {"February 1900", 4, 28, 1}},
      {qm::pack_date(2000, 2, 29), {"February 2000", 2, 29, 29}},
      {qm::pack_date(2100, 2, 28), {"February 2100", 1, 28, 28}},
      {qm::pack_date(2004, 2, 29), {"February 2004", 0, 29, 29}},
      {qm::pack_date(2024, 9, 17), {"September 2024", 0, 30, 17}},  // the longest title
      {qm::pack_date(999, 3, 9), {"March  999", 5, 31, 9}},
      {qm::pack_date(1, 1, 1), {"January    1", 1, 31, 1}},
      {qm::pack_date(9999, 12, 31), {"December 9999", 3, 31, 31}},
  };
  qmtest::for_cases(cases, [](const Case& c) {
    Fixture f;
    const qm::Screen& shown = f.run(c.date, {});
    expect_screen(shown, c.shown);
    EXPECT_FALSE(shown.cursor_visible);
  });
}

// Day steps carry over the month's end: 28 February 1993 plus 7 is day 35, less 28 gives 7 March.
// Month and year steps cut the day to the new month's length and do not restore it later, so 31
// January goes to 28 February and then 28 March. A step that would leave the years 1 to 9999
// changes nothing: Down on 25 December 9999 stays on the 25th and does not stop at the 31st.
TEST(CalendarKeys, StepsCarriesAndLimits) {
  using namespace qm::key;
  struct Case {
    const char* what;
    qm::PackedDate date;
    std::vector<uint16_t> keys;
    Shown shown;
  };
  // Sideways keys move the box by 5 columns between shifts -10 and 45. At 45 the box and its
  // shadow fill columns 55 to 77. Presses at the edge are not saved up: ten to the right and one
  // to the left end at 40.
  const Case cases[] = {
      {"day steps in the month",
       qm::pack_date(1993, 3, 10),
       {kRight, kRight, kLeft, kDown, kDown, kUp},
       {"March 1993", 1, 31, 18}},
      {"Left on 1 March 2000", qm::pack_date(2000, 3, 1), {kLeft}, {"February 2000", 2, 29, 29}},
      {"Right on 31 December 1999",
       qm::pack_date(1999, 12, 31),
       {kRight},
       {"January 2000", 6, 31, 1}},
      {"Up on 3 March 1993", qm::pack_date(1993, 3, 3), {kUp}, {"February 1993", 1, 28, 24}},
      {"Down on 28 February 1993", qm::pack_date(1993, 2, 28), {kDown}, {"March 1993", 1, 31, 7}},
      {"Up from January", qm::pack_date(1994, 1, 2), {kUp}, {"December 1993", 3, 31, 26}},
      {"PgDn from 31 January", qm::pack_date(1993, 1, 31), {kPgDn}, {"February 1993", 1, 28, 28}},
      {"PgDn twice from 31 January",
       qm::pack_date(1993, 1, 31),
       {kPgDn, kPgDn},
       {"March 1993", 1, 31, 28}},
      {"PgDn from 31 January, leap year",
       qm::pack_date(1996, 1, 31),
       {kPgDn},
       {"February 1996", 4, 29, 29}},
      {"PgUp from January", qm::pack_date(1993, 1, 15), {kPgUp}, {"December 1992", 2, 31, 15}},
      {"PgDn from December", qm::pack_date(1999, 12, 15), {kPgDn}, {"January 2000", 6, 31, 15}},
      {"Ctrl-PgDn from 29 February 1996",
       qm::pack_date(1996, 2, 29),
       {kCtrlPgDn},
       {"February 1997", 6, 28, 28}},
      {"Ctrl-PgUp from 29 February 1996",
       qm::pack_date(1996, 2, 29),
       {kCtrlPgUp},
       {"February 1995", 3, 28, 28}},
      {"other keys do nothing",
       qm::pack_date(1993, 2, 15),
       {'x', kHome, kEnd, kF1, kAltC},
       {"February 1993", 1, 28, 15}},
      // Sideways.
      {"Ctrl-Right nine times",
       qm::pack_date(1993, 2, 15),
       std::vector<uint16_t>(9, kCtrlRight),
       {"February 1993", 1, 28, 15, 45}},
      {"Ctrl-Right ten times",
       qm::pack_date(1993, 2, 15),
       std::vector<uint16_t>(10, kCtrlRight),
       {"February 1993", 1, 28, 15, 45}},
      {"Ctrl-Left twice",
       qm::pack_date(1993, 2, 15),
       {kCtrlLeft, kCtrlLeft},
       {"February 1993", 1, 28, 15, -10}},
      {"Ctrl-Left three times",
       qm::pack_date(1993, 2, 15),
       {kCtrlLeft, kCtrlLeft, kCtrlLeft},
       {"February 1993", 1, 28, 15, -10}},
      {"keys after a move",
       qm::pack_date(1993, 2, 28),
       {kCtrlRight, kCtrlRight, kDown, kCtrlLeft, kLeft},
       {"March 1993", 1, 31, 6, 5}},
      {"back from the right edge",
       qm::pack_date(1993, 2, 15),
       {kCtrlRight, kCtrlRight, kCtrlRight, kCtrlRight, kCtrlRight, kCtrlRight, kCtrlRight,
        kCtrlRight, kCtrlRight, kCtrlRight, kCtrlLeft, kPgDn},
       {"March 1993", 1, 31, 15, 40}},
      // The years 1 to 9999 and no further.
      {"to the first year", qm::pack_date(2, 3, 9), {kCtrlPgUp}, {"March    1", 4, 31, 9}},
      {"into the last year", qm::pack_date(9998, 12, 28), {kDown}, {"January 9999", 5, 31, 4}},
      {"Up in the first week of year 1",
       qm::pack_date(1, 1, 8),
       {kUp, kUp},
       {"January    1", 1, 31, 1}},
      {"Left on 1 January 1", qm::pack_date(1, 1, 1), {kLeft}, {"January    1", 1, 31, 1}},
      {"PgUp in January 1", qm::pack_date(1, 1, 20), {kPgUp}, {"January    1", 1, 31, 20}},
      {"Ctrl-PgUp in year 1", qm::pack_date(1, 3, 9), {kCtrlPgUp}, {"March    1", 4, 31, 9}},
      {"Right on 31 December 9999",
       qm::pack_date(9999, 12, 31),
       {kRight},
       {"December 9999", 3, 31, 31}},
      {"Down in the last week of 9999",
       qm::pack_date(9999, 12, 25),
       {kDown},
       {"December 9999", 3, 31, 25}},
      {"PgDn in December 9999", qm::pack_date(9999, 12, 15), {kPgDn}, {"December 9999", 3, 31, 15}},
      {"Ctrl-PgDn in year 9999",
       qm::pack_date(9999, 1, 15),
       {kCtrlPgDn},
       {"January 9999", 5, 31, 15}},
  };
  qmtest::for_cases(cases, [](const Case& c) {
    Fixture f;
    expect_screen(f.run(c.date, c.keys), c.shown);
  });
}

TEST(CalendarCloses, EnterAndEscPutTheScreenAndCursorBack) {
  using namespace qm::key;
  for (uint16_t close : {kEnter, kEsc}) {
    // Both cursor states are tried because the calendar must bring back the earlier one, which
    // simply turning the cursor on at the end would not do.
    for (bool cursor_on : {true, false}) {
      SCOPED_TRACE(testing::Message() << "close " << close << ", cursor " << cursor_on);
      Fixture f;
      if (cursor_on) f.console.cursor_on();
      else f.console.cursor_off();
      f.s.push_region(qm::Rectangle{3, 3, 5, 5});  // someone else's saved region
      const qm::PackedDate date = qm::pack_date(1996, 2, 29);
      // These keys go from 29 February 1996 through 29 March and 5 April to April 1995, and the
      // shift goes 5, 0, -5. The box thus closes in another month and place than it opened, after
      // covering three places that must all be put back.
      f.run(date, {kCtrlRight, kPgDn, kDown, kCtrlLeft, kCtrlLeft, kCtrlPgUp}, close);

      EXPECT_TRUE(qmtest::still_painted(f.s)) << qm::screen_dump(f.s);
      EXPECT_EQ(f.s.cursor_visible, cursor_on);
      EXPECT_EQ(f.s.cursor_row, 12);
      EXPECT_EQ(f.s.cursor_column, 40);
      EXPECT_EQ(f.s.standard, kStd);
      EXPECT_EQ(f.s.enhanced, kEnh);
      // The one level left is the region pushed above: the calendar must take off just what it put
      // on the stack itself.
      EXPECT_EQ(f.s.stack_depth(), 1u);
      EXPECT_EQ(f.platform.pending(), 0u);
      // The shown calendar was hidden the cursor all along.
      for (const qm::Screen& shown : f.platform.input_screens) EXPECT_FALSE(shown.cursor_visible);
      // Opening again starts afresh at the date given, at the home place.
      expect_screen(f.run(date, {}), {"February 1996", 4, 29, 29});
    }
  }
}

}  // namespace
