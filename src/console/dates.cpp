/*
 * Converts between calendar dates, day counts in which 1 January 1970 is day 0, packed dates and
 * text, and checks dates and times for range. A packed date of 0 stands for no date: builddate
 * returns it for an impossible day, and textdate passes that on.
 */
#include "console/dates.h"

#include <cstdio>

namespace qm {

namespace {

std::string twodigits3(int a, int b, int c, char sep) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", a, sep, b, sep, c);
  return buf;
}

// A run of 1 to `maxdigits` digits with optional blanks round it; -1 if not.
int readpart(const std::string& s, int maxdigits) {
  std::size_t i = 0, end = s.size();
  while (i < end && s[i] == ' ') ++i;
  while (end > i && s[end - 1] == ' ') --end;
  // The length limit also keeps v small, so the sum below cannot overflow for the two-digit parts
  // read here.
  if (end == i || end - i > static_cast<std::size_t>(maxdigits)) return -1;
  int v = 0;
  for (; i < end; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

}  // namespace

bool isleapyear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysinmonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && isleapyear(year)) return 29;
  return days[month - 1];
}

long daysfromdate(int year, int month, int day) {
  // Counting the year from March, so that the leap day comes last.
  const long y = month <= 2 ? year - 1L : year;
  // Rounds down for negative years too: -1 belongs to era -1, where plain division would give 0.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // March to July have 153 days, a pattern the division by 5 spreads over the months: April starts
  // at (153 + 2) / 5 = 31.
  const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1 March 1970 this is 584388 + 135139 - 719468 = 59.
  return era * 146097 + doe - 719468;
}

void datefromdays(long days, int& year, int& month, int& day) {
  const long z = days + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next calendar year.
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int weekday(PackedDate date) {
  const int y = dateyear(date), m = datemonth(date), d = dateday(date);
  if (m < 1 || m > 12 || y < 1) return 0;
  // 1 January 1970 was a Thursday (weekday 5).
  const long days = daysfromdate(y, m, d);
  // The second modulo keeps days before 1970 in range: day -5 gives -1, then 6, and so weekday 7.
  return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

PackedDate builddate(int month, int day, int year) {
  if (year < 1 || year > 9999) return 0;
  // A month outside 1 to 12 has 0 days, so this test refuses it as well.
  if (day < 1 || day > daysinmonth(year, month)) return 0;
  return packdate(year, month, day);
}

bool clockdateok(int year, int month, int day) {
  return year >= 1980 && year <= 2099 && day >= 1 && day <= daysinmonth(year, month);
}

bool clocktimeok(int hour, int minute, int second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::string datetext(PackedDate date) {
  return twodigits3(datemonth(date), dateday(date), dateyear(date) % 100, '/');
}

PackedDate textdate(const std::string& text) {
  const std::size_t a = text.find('/');
  if (a == std::string::npos) return 0;
  const std::size_t b = text.find('/', a + 1);
  if (b == std::string::npos) return 0;
  const int month = readpart(text.substr(0, a), 2);
  const int day = readpart(text.substr(a + 1, b - a - 1), 2);
  const int year = readpart(text.substr(b + 1), 2);
  if (month < 0 || day < 0 || year < 0) return 0;
  // The two digits mean 1900 to 1999: 02/29/96 is accepted, while 02/29/00 gives 0 because 1900
  // had no leap day.
  return builddate(month, day, 1900 + year);
}

std::string timetext(int hour, int minute, int second) {
  return twodigits3(hour, minute, second, ':');
}

}  // namespace qm
