#include "accessories/calendar.h"

#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "values/dates.h"

namespace qm {

namespace {

constexpr int kMinShift = -10, kMaxShift = 45, kShiftStep = 5;
constexpr int kFirstYear = 1, kLastYear = 9999;

const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};

// The fixed lines of rows 3 to 21, each written from the box's left column;
// row 3 (the weekday names) starts one column further in.
const char* const kWeekdayNames = "Su Mo Tu We Th Fr Sa";
const char* const kFixedLines[18] = {
    "\xC3\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xB4",
    "\xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3",
    "\xC3\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xB4",
    "\xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3",
    "\xC3\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xB4",
    "\xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3",
    "\xC3\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xB4",
    "\xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3",
    "\xC3\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xB4",
    "\xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3",
    "\xC3\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xB4",
    "\xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3  \xB3",
    "\xC3\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xB4",
    "\xB3 ^PgUp/PgDn - Year  \xB3",
    "\xB3  PgUp/PgDn - Month \xB3",
    "\xB3  ^\x1A / ^\x1B   - Move  \xB3",
    "\xB3  \x18 \x19 \x1A \x1B   - Days  \xB3",
    "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"};

// What the calendar shows: the day under the cursor, its month, and where
// the box stands.
struct CalendarState {
  int year = 1, month = 1, day = 1;
  int offset = 0;  // weekday of the month's first day, 0 = Sunday
  int days = 31;   // days of the month shown
  int shift = 0;   // columns the box stands right of its home place
};

int cell_row(int cell) { return 5 + 2 * ((cell - 1) / 7); }
int cell_column(const CalendarState& c, int cell) { return 11 + 3 * ((cell - 1) % 7) + c.shift; }
int day_cell(const CalendarState& c) { return c.day + c.offset; }

// The frame rectangle without its shadow, where the captured image goes.
Rectangle image_rectangle(int shift) { return Rectangle{1, 10 + shift, 21, 31 + shift}; }

void draw_box(Screen& s, int shift) {
  s.box(Rectangle{1, 10 + shift, 22, 32 + shift}, kSingleFrame, " ", s.standard, s.standard,
        kShadowRight | kShadowBottom);
  s.write_at(3, 11 + shift, kWeekdayNames);
  for (int i = 0; i < 18; ++i) s.write_at(4 + i, 10 + shift, kFixedLines[i]);
}

// The title and the 42 cells of the month in `c`; sets its offset and days.
void draw_month(Screen& s, CalendarState& c) {
  s.write_at(2, 11 + c.shift, std::string(20, ' '));
  s.write_at(2, 11 + c.shift, std::string(kMonthNames[c.month - 1]) + " ");
  s.write_number(c.year, 4);
  c.offset = weekday(pack_date(c.year, c.month, 1)) - 1;
  c.days = days_in_month(c.year, c.month);
  for (int cell = 1; cell <= 42; ++cell) {
    const int day = cell - c.offset;
    s.position(cell_row(cell), cell_column(c, cell));
    if (day >= 1 && day <= c.days) s.write_number(day, 2);
    else s.write("  ");
  }
}

void highlight(Screen& s, const CalendarState& c, uint8_t attribute) {
  const int cell = day_cell(c);
  s.recolour(cell_row(cell), cell_column(c, cell), attribute, 2);
}

// The month before or after; false when it would leave the years 1 to 9999.
bool step_month(int& year, int& month, int by) {
  int y = year, m = month + by;
  if (m < 1) {
    m = 12;
    --y;
  } else if (m > 12) {
    m = 1;
    ++y;
  }
  if (y < kFirstYear || y > kLastYear) return false;
  year = y;
  month = m;
  return true;
}

// The date a day, week, month or year key leads to, or false when the key
// does nothing (not such a key, or out of the years 1 to 9999).
bool step_date(const CalendarState& c, uint16_t code, int& year, int& month, int& day) {
  year = c.year, month = c.month, day = c.day;
  switch (code) {
    case key::kRight:
      if (day < c.days) {
        ++day;
        return true;
      }
      day = 1;
      return step_month(year, month, +1);
    case key::kLeft:
      if (day > 1) {
        --day;
        return true;
      }
      if (!step_month(year, month, -1)) return false;
      day = days_in_month(year, month);
      return true;
    case key::kUp:
      if (day >= 8) {
        day -= 7;
        return true;
      }
      if (!step_month(year, month, -1)) return false;
      day = days_in_month(year, month) - (7 - day);
      return true;
    case key::kDown:
      day += 7;
      if (day <= c.days) return true;
      day -= c.days;
      return step_month(year, month, +1);
    case key::kPgDn:
    case key::kPgUp:
      if (!step_month(year, month, code == key::kPgDn ? +1 : -1)) return false;
      break;
    case key::kCtrlPgDn:
    case key::kCtrlPgUp:
      year += code == key::kCtrlPgDn ? 1 : -1;
      if (year < kFirstYear || year > kLastYear) return false;
      break;
    default: return false;
  }
  // The page keys keep the day, or the new month's last one.
  const int last = days_in_month(year, month);
  if (day > last) day = last;
  return true;
}

// Puts the calendar `by` columns further right (left when negative), the
// screen under its old place shown again.
void move_calendar(Screen& s, CalendarState& c, int by) {
  const int image = s.save_region(image_rectangle(c.shift));
  c.shift += by;
  s.pop_region();
  s.push_region(kWholeScreen);
  draw_box(s, c.shift);
  s.move_region(image, image_rectangle(c.shift));
}

}  // namespace

void calendar(Console& console, PackedDate date) {
  Screen& s = console.screen;
  const bool cursor_was_on = s.cursor_visible;
  const int cursor_row = s.cursor_row, cursor_column = s.cursor_column;
  console.cursor_off();
  s.push_region(kWholeScreen);
  CalendarState c;
  draw_box(s, c.shift);
  c.year = date_year(date);
  c.month = date_month(date);
  c.day = date_day(date);
  draw_month(s, c);

  for (;;) {
    highlight(s, c, s.enhanced);
    s.position(cell_row(day_cell(c)), cell_column(c, day_cell(c)));  // the cursor on the day
    const uint16_t code = console.wait_key();
    if (code == key::kEnter || code == key::kEsc) break;
    highlight(s, c, s.standard);
    int year, month, day;
    if (code == key::kCtrlRight && c.shift < kMaxShift) {
      move_calendar(s, c, +kShiftStep);
    } else if (code == key::kCtrlLeft && c.shift > kMinShift) {
      move_calendar(s, c, -kShiftStep);
    } else if (step_date(c, code, year, month, day)) {
      const bool new_month = year != c.year || month != c.month;
      c.year = year;
      c.month = month;
      c.day = day;
      if (new_month) draw_month(s, c);
    }
  }

  if (cursor_was_on) console.cursor_on();
  else console.cursor_off();
  s.pop_region();
  s.position(cursor_row, cursor_column);
}

}  // namespace qm
