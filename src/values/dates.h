// Packed dates (day in the low byte, month in the next, year in the high 16
// bits; 0 is the empty date) and the date and time-of-day texts.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

using PackedDate = uint32_t;

constexpr PackedDate pack_date(int year, int month, int day) {
  return (static_cast<uint32_t>(year) << 16) | (static_cast<uint32_t>(month) << 8) |
         static_cast<uint32_t>(day);
}
constexpr int date_day(PackedDate d) { return static_cast<int>(d & 0xFF); }
constexpr int date_month(PackedDate d) { return static_cast<int>((d >> 8) & 0xFF); }
constexpr int date_year(PackedDate d) { return static_cast<int>(d >> 16); }

// Gregorian: divisible by 4, except centuries not divisible by 400.
bool is_leap_year(int year);
int days_in_month(int year, int month);
// Days from 1 January 1970 in the proleptic Gregorian calendar, and back.
long days_from_date(int year, int month, int day);
void date_from_days(long days, int& year, int& month, int& day);
// 1 = Sunday to 7 = Saturday, true Gregorian weekday.
int weekday(PackedDate date);
// The packed date, or 0 when the day does not exist (years 1 to 9999).
PackedDate build_date(int month, int day, int year);
// What the DOS clock takes: a day that exists in the years 1980 to 2099,
// and a time of day of 00:00:00 to 23:59:59. The clock is not touched.
bool clock_date_ok(int year, int month, int day);
bool clock_time_ok(int hour, int minute, int second);
// MM/DD/YY.
std::string date_text(PackedDate date);
// MM/DD/YY back to a date, the year counting as 1900 + YY; 0 when invalid.
PackedDate text_date(const std::string& text);

// hh:mm:ss for a time of day.
std::string time_text(int hour, int minute, int second);

}  // namespace qm
