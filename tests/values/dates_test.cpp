// Packed dates: leap years, weekdays, building dates and the date texts.
#include "values/dates.h"

#include <gtest/gtest.h>

namespace {

using qm::pack_date;

// A year divisible by 4 is a leap year, except a century not divisible by 400: 2000 is one, 1900
// and 2100 are not.
TEST(ConsoleDates, LeapYearsAndMonthLengths) {
  struct Case {
    int year;
    bool leap;
  };
  for (const Case& c : {Case{1900, false}, Case{2000, true}, Case{2100, false}, Case{2004, true},
                        Case{2023, false}, Case{1600, true}, Case{4, true}, Case{1, false}})
    EXPECT_EQ(qm::is_leap_year(c.year), c.leap) << c.year;
  EXPECT_EQ(qm::days_in_month(1900, 2), 28);
  EXPECT_EQ(qm::days_in_month(2000, 2), 29);
  EXPECT_EQ(qm::days_in_month(2023, 4), 30);
  EXPECT_EQ(qm::days_in_month(2023, 12), 31);
  // A month outside the year has no days, so the result is 0 and not an error.
  EXPECT_EQ(qm::days_in_month(2023, 13), 0);
}

// The Gregorian rules are carried back to year 1, with no gap for the calendar change of 1752.
// From September 2 to 14 is a full 12 days, so Saturday (7) moves on by 12 mod 7 = 5 to Thursday
// (5).
TEST(ConsoleDates, WeekdayIsGregorianOverTheWholeRange) {
  struct Case {
    int y, m, d, weekday;  // 1 Sunday ... 7 Saturday
  };
  const Case cases[] = {
      {1, 1, 1, 2},     {4, 2, 29, 1},   {1600, 3, 1, 4},   {1752, 9, 2, 7},  {1752, 9, 14, 5},
      {1900, 2, 28, 4}, {1900, 3, 1, 5}, {1980, 1, 1, 3},   {2000, 2, 29, 3}, {2000, 3, 1, 4},
      {2024, 1, 1, 2},  {2100, 3, 1, 2}, {9999, 12, 31, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qm::weekday(pack_date(c.y, c.m, c.d)), c.weekday) << c.y << "-" << c.m << "-" << c.d;
  // Seven days on is the same weekday, one day on the next, across a year end.
  EXPECT_EQ(qm::weekday(pack_date(1999, 12, 31)) % 7 + 1, qm::weekday(pack_date(2000, 1, 1)));
}

// build_date takes month, day, year, while pack_date takes year, month, day; mixing them up
// compiles, as all are ints. A day that does not exist gives 0, which no real date packs to, since
// months and days start at 1.
TEST(ConsoleDates, BuildDateRefusesDaysThatDoNotExist) {
  struct Case {
    int m, d, y;
    bool ok;
  };
  const Case cases[] = {
      {2, 29, 2000, true},  {2, 29, 2004, true},  {2, 29, 1900, false}, {2, 29, 2100, false},
      {2, 29, 2023, false}, {2, 30, 2000, false}, {4, 31, 2023, false}, {12, 31, 2023, true},
      {1, 1, 1, true},      {12, 31, 9999, true}, {1, 1, 0, false},     {1, 1, 10000, false},
      {0, 1, 2023, false},  {13, 1, 2023, false}, {1, 0, 2023, false},  {1, 32, 2023, false},
  };
  for (const Case& c : cases) {
    const qm::PackedDate d = qm::build_date(c.m, c.d, c.y);
    EXPECT_EQ(d, c.ok ? pack_date(c.y, c.m, c.d) : 0u) << c.m << "/" << c.d << "/" << c.y;
  }
  const qm::PackedDate d = qm::build_date(7, 4, 1776);
  // The year fills the upper 16 bits, then a byte each for month and day: 1776 is 0x06F0, followed
  // by 07 and 04. With the year on top, packed dates compare as numbers in calendar order.
  EXPECT_EQ(d, 0x06F00704u);
  EXPECT_EQ(qm::date_year(d), 1776);
  EXPECT_EQ(qm::date_month(d), 7);
  EXPECT_EQ(qm::date_day(d), 4);
}

// The checks that refuse a date or time before the system clock is set.
TEST(ConsoleDates, WhatTheClockTakes) {
  struct Date {
    int year, month, day;
    bool ok;
  };
  // The clock takes only the years 1980 to 2099, narrower than the 1 to 9999 of build_date, and
  // within them the day must exist.
  for (const Date& d : {Date{1980, 1, 1, true}, Date{2099, 12, 31, true}, Date{1979, 12, 31, false},
                        Date{2100, 1, 1, false}, Date{2024, 2, 29, true}, Date{2023, 2, 29, false},
                        Date{2000, 2, 29, true}, Date{2024, 4, 31, false}, Date{2024, 13, 1, false},
                        Date{2024, 0, 1, false}, Date{2024, 1, 0, false}, Date{2024, 1, 32, false}})
    EXPECT_EQ(qm::clock_date_ok(d.year, d.month, d.day), d.ok)
        << d.year << "-" << d.month << "-" << d.day;
  struct Time {
    int hour, minute, second;
    bool ok;
  };
  // Each field is tried at its last good value and one past it, and below zero. Second 60 is
  // refused, so there is no leap second.
  for (const Time& t : {Time{0, 0, 0, true}, Time{23, 59, 59, true}, Time{24, 0, 0, false},
                        Time{12, 60, 0, false}, Time{12, 0, 60, false}, Time{12, 0, -1, false},
                        Time{-1, 0, 0, false}, Time{12, -1, 0, false}})
    EXPECT_EQ(qm::clock_time_ok(t.hour, t.minute, t.second), t.ok)
        << t.hour << ":" << t.minute << ":" << t.second;
}

TEST(ConsoleDates, DateTextsBothWays) {
  // The text keeps only two digits of the year, so the century is lost: 1900 is written as "00"
  // and 2005 as "05".
  EXPECT_EQ(qm::date_text(pack_date(1999, 12, 31)), "12/31/99");
  EXPECT_EQ(qm::date_text(pack_date(2005, 1, 2)), "01/02/05");
  EXPECT_EQ(qm::date_text(pack_date(1900, 7, 9)), "07/09/00");

  struct Case {
    const char* text;
    qm::PackedDate date;
  };
  // Two-digit years are read as 19xx, so "00" means 1900 and a date from 2000 on does not come
  // back from its own text. The separators must be slashes, and whatever cannot be read gives 0,
  // as with build_date.
  const Case cases[] = {
      {"12/31/99", pack_date(1999, 12, 31)},
      {"01/01/00", pack_date(1900, 1, 1)},
      {"01/01/50", pack_date(1950, 1, 1)},
      {"02/29/00", 0},  // 1900 was no leap year
      {"02/29/96", pack_date(1996, 2, 29)},
      {"13/01/99", 0},
      {"12/32/99", 0},
      {"12-31-99", 0},
      {"ab/cd/ef", 0},
      {"  /  /  ", 0},
      {"", 0},
      {"12/31", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(qm::text_date(c.text), c.date) << c.text;
}

TEST(ConsoleDates, TimeText) {
  // Each part is padded to two digits, so the text has a fixed width of eight.
  EXPECT_EQ(qm::time_text(0, 0, 0), "00:00:00");
  EXPECT_EQ(qm::time_text(9, 5, 7), "09:05:07");
  EXPECT_EQ(qm::time_text(23, 59, 59), "23:59:59");
}

}  // namespace
