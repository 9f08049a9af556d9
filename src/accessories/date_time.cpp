/*
 * Reads and sets the DOS clock through interrupt 21h and runs the box in which the user edits both
 * values. Every call puts its function number in AH of a fresh Registers record and reads the
 * answer back from that record. The box fetches the old date and time before any editing, so that
 * a refused entry can be followed by setting the old value again. A date that DOS accepted also
 * becomes the date of the top bar.
 */
#include "accessories/date_time.h"

#include "console/console.h"
#include "console/input_fields.h"
#include "console/interrupts.h"
#include "core/shell.h"
#include "values/numbers.h"
#include "widgets/dialogs.h"
#include "widgets/screen_frame.h"

namespace qm {

namespace {

constexpr uint8_t kBoxAttribute = 0x5F;    // bright white on magenta
constexpr uint8_t kInputAttribute = 0x70;  // black on light grey

// A text that ends before `from` counts as 0; without this test substr would throw for a start
// past the end.
int number_at(const std::string& text, std::size_t from, std::size_t count) {
  if (from >= text.size()) return 0;
  return static_cast<int>(text_number(text.substr(from, count)));
}

// A two-digit year as DOS takes it; a longer one is used as it stands.
int full_year(int year) {
  if (year >= 100) return year;
  // 50 becomes 2050 and 51 becomes 1951.
  return year > 50 ? 1900 + year : 2000 + year;
}

// The DOS set functions answer in AL: 0 when the value was taken, FFh when it was invalid.
uint8_t dos_result(Console& c, Registers& r) {
  software_interrupt(c, 0x21, r);
  return r.al();
}

}  // namespace

PackedDate getdosdate(Console& console) {
  Registers r;
  r.setah(0x2A);
  software_interrupt(console, 0x21, r);
  // DOS returns the month in DH, the day in DL and the full year in CX.
  return build_date(Registers::hi(r.dx), Registers::lo(r.dx), r.cx);
}

PackedDate dos_field_date(const std::string& text) {
  // The year is all that follows the last slash, while month and day sit at fixed columns 0 and 3
  // and so need two digits each: 03/15/51 is read as 3, 15 and 1951.
  const std::size_t slash = text.rfind('/');
  if (slash == std::string::npos) return 0;
  const int year = full_year(number_at(text, slash + 1, std::string::npos));
  return build_date(number_at(text, 0, 2), number_at(text, 3, 2), year);
}

int setdosdate(Console& console, PackedDate date) {
  const std::string text = date_text(date);
  const std::size_t slash = text.rfind('/');
  Registers r;
  r.setah(0x2B);
  // The century comes from full_year whenever the text holds a two-digit year, not from the date
  // itself.
  r.cx = static_cast<uint16_t>(full_year(number_at(text, slash + 1, std::string::npos)));
  r.dx = Registers::pair(static_cast<uint8_t>(number_at(text, 0, 2)),
                         static_cast<uint8_t>(number_at(text, 3, 2)));
  return dos_result(console, r) == 0 ? 1 : 0;
}

std::string getdostime(Console& console) {
  Registers r;
  r.setah(0x2C);
  software_interrupt(console, 0x21, r);
  std::string t = time_text(Registers::hi(r.cx), Registers::lo(r.cx), Registers::hi(r.dx));
  // Leaves out the separators at positions 2 and 5, so 09:05:30 becomes 090530.
  return t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 2);
}

int setdostime(Console& console, const std::string& time) {
  const std::size_t first = time.find_first_not_of(' ');
  // A blank time is refused without asking DOS.
  if (first == std::string::npos) return 0;
  const std::string t = time.substr(first, time.find_last_not_of(' ') - first + 1);
  if (t.size() < 6) return 0;
  Registers r;
  r.setah(0x2D);
  r.cx = Registers::pair(static_cast<uint8_t>(number_at(t, 0, 2)),
                         static_cast<uint8_t>(number_at(t, 2, 2)));
  // Seconds are the last two characters of the trimmed text, hours and minutes its first four. DL,
  // the hundredths, is set to 0.
  r.dx = Registers::pair(static_cast<uint8_t>(number_at(t, t.size() - 2, 2)), 0);
  return dos_result(console, r) == 0 ? 1 : 0;
}

void setdatetime(Shell& shell) {
  Console& c = shell.console;
  Screen& s = c.screen;
  const int row = s.cursor_row, col = s.cursor_column;
  c.cursor_on();
  const PackedDate old_date = getdosdate(c);
  const std::string old_time = getdostime(c);

  const uint8_t standard = s.standard, enhanced = s.enhanced;
  s.standard = kBoxAttribute;
  s.enhanced = kInputAttribute;
  const int saved = s.save_region(Rectangle{8, 28, 14, 52});
  s.box(Rectangle{8, 28, 13, 51}, kSingleFrame, " ", kBoxAttribute, kBoxAttribute,
        kShadowRight | kShadowBottom);
  s.write_at(10, 30, "New Date  ");
  s.write_at(11, 30, "New Time  ");
  std::vector<InputField> fields{{10, 40, "D", date_text(old_date), {}},
                                 {11, 40, "@R 99:99:99", old_time, {}}};
  read_fields(c, fields, kInputAttribute);

  // A clock the system will not let us set must not look as if it was set.
  bool not_permitted = false;
  // Remembers a NotPermitted answer and resets the state for the next call, so a refused date
  // stays noted even when the time is accepted afterwards. The result of the setter is passed
  // through.
  auto answered = [&](int accepted) {
    if (c.clock_answer == ClockSet::NotPermitted) not_permitted = true;
    c.clock_answer = ClockSet::Done;
    return accepted;
  };
  // Esc leaves the clock as it was.
  if (c.last_key() != key::kEsc) {
    c.clock_answer = ClockSet::Done;
    // The date takes its year as the clock receives it (00-50 are 20YY), so
    // the top bar and the calendar show the year that was set.
    const PackedDate edited = dos_field_date(fields[0].value);
    if (answered(setdosdate(c, edited)) == 1) {
      shell.run.topbardate = edited;
      rewrite_date(shell);
    } else {
      answered(setdosdate(c, old_date));
    }
    // The time is tried whether or not the date was accepted, and has its own way back to the old
    // value.
    if (answered(setdostime(c, fields[1].value)) != 1) answered(setdostime(c, old_time));
  }

  s.restore_region(saved);
  if (not_permitted) messagebox(c, "Not Permitted To Set The Clock", kWarnAndWait);
  s.standard = standard;
  s.enhanced = enhanced;
  s.position(row, col);
  c.cursor_off();
}

}  // namespace qm
