/*
 * Checks, packs and prints dates and times of day, and turns dates into day counts and back. A
 * date text goes through read_part, which gives -1 for a bad part, then build_date, which gives 0
 * for a day that does not exist, so bad input ends as the empty date. That check and the clock's
 * both rest on days_in_month. No function keeps state between calls.
 */
#include "values/dates.h"

#include <cstdio>

namespace qm {

namespace {

std::string two_digits3(int a, int b, int c, char separator) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", a, separator, b, separator, c);
  return text;
}

// A run of 1 to `maximum_digits` digits with optional blanks round it; -1 if not.
int read_part(const std::string& s, int maximum_digits) {
  std::size_t i = 0, end = s.size();
  while (i < end && s[i] == ' ') ++i;
  while (end > i && s[end - 1] == ' ') --end;
  // Tested after the outer blanks are gone: " 7 " gives 7, while a blank part or "1 2" gives -1.
  if (end == i || end - i > static_cast<std::size_t>(maximum_digits)) return -1;
  int v = 0;
  for (; i < end; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

}  // namespace

bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int days_in_month(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days makes the callers' test of day against month length fail for every day from 1, and
  // keeps the table index in range.
  if (month < 1 || month > 12) return 0;
  if (month == 2 && is_leap_year(year)) return 29;
  return days[month - 1];
}

long days_from_date(int year, int month, int day) {
  // Counting the year from March, so that the leap day comes last.
  const long y = month <= 2 ? year - 1L : year;
  // Division truncates toward zero, so a negative year is shifted first to round down: y = -1
  // gives era -1 and year_of_era 399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long year_of_era = y - era * 400;
  const long day_of_year = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

void date_from_days(long days, int& year, int& month, int& day) {
  const long z = days + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long day_of_era = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last day of an era gives (146096 - 100 + 4
  // - 1) / 365 = 399; without the last term it would be 400.
  const long year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long month_index = (5 * day_of_year + 2) / 153;
  day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
  month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
}

int weekday(PackedDate date) {
  const int y = date_year(date), m = date_month(date), d = date_day(date);
  if (m < 1 || m > 12 || y < 1) return 0;
  // 1 January 1970 was a Thursday (weekday 5).
  const long days = days_from_date(y, m, d);
  // The inner + 7 keeps days before 1970 in range: day -5 gives -1, then 6, then 7, a Saturday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

PackedDate build_date(int month, int day, int year) {
  if (year < 1 || year > 9999) return 0;
  if (day < 1 || day > days_in_month(year, month)) return 0;
  return pack_date(year, month, day);
}

bool clock_date_ok(int year, int month, int day) {
  return year >= 1980 && year <= 2099 && day >= 1 && day <= days_in_month(year, month);
}

bool clock_time_ok(int hour, int minute, int second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::string date_text(PackedDate date) {
  return two_digits3(date_month(date), date_day(date), date_year(date) % 100, '/');
}

PackedDate text_date(const std::string& text) {
  const std::size_t a = text.find('/');
  if (a == std::string::npos) return 0;
  const std::size_t b = text.find('/', a + 1);
  if (b == std::string::npos) return 0;
  const int month = read_part(text.substr(0, a), 2);
  const int day = read_part(text.substr(a + 1, b - a - 1), 2);
  const int year = read_part(text.substr(b + 1), 2);
  if (month < 0 || day < 0 || year < 0) return 0;
  return build_date(month, day, 1900 + year);
}

std::string time_text(int hour, int minute, int second) {
  return two_digits3(hour, minute, second, ':');
}

}  // namespace qm
