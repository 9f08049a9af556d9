/*
 * Plays a script of input events to the program under a virtual clock and records what the program
 * sends out. Time passes only in waits and tones, which add to one millisecond counter, so nothing
 * here sleeps. The local clock is that counter plus an offset, and setting the date or time
 * changes just the offset. The script must be filled before the program waits: a wait without
 * limit on an empty script throws ScriptExhausted.
 */
#include "platform/headless/headless_platform.h"

#include "console/console.h"
#include "errors/internal_error.h"
#include "values/dates.h"

namespace qm {

HeadlessPlatform::HeadlessPlatform() { set_now(LocalTime{1993, 3, 3, 10, 0, 0, 0}); }

void HeadlessPlatform::key(uint16_t code, int64_t after_milliseconds) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = code;
  script_.push_back({e, after_milliseconds});
}

void HeadlessPlatform::keys(const std::string& text) {
  for (unsigned char c : text) key(c);
}

void HeadlessPlatform::character(char32_t cp, int64_t after_milliseconds) {
  script_.push_back({key::character_key(cp), after_milliseconds});
}

// After a report with buttons 1, one with buttons 3 has pressed = 3 & ~1 = 2; a following report
// with 0 presses nothing.
void HeadlessPlatform::mouse(int row, int col, unsigned buttons, int64_t after_milliseconds) {
  InputEvent e;
  e.kind = InputEvent::Mouse;
  e.row = row;
  e.col = col;
  e.buttons = buttons;
  // A button goes down where the script first has it down.
  e.pressed = buttons & ~scripted_buttons_;
  scripted_buttons_ = buttons;
  script_.push_back({e, after_milliseconds});
}

void HeadlessPlatform::event(const InputEvent& e, int64_t after_milliseconds) {
  if (e.kind == InputEvent::Mouse) scripted_buttons_ = e.buttons;
  script_.push_back({e, after_milliseconds});
}

void HeadlessPlatform::set_now(const LocalTime& t) {
  // Only the local time moves; the steady clock never goes back.
  const int64_t days = days_from_date(t.year, t.month, t.day);
  const int64_t ms =
      ((days * 86400 + t.hour * 3600 + t.minute * 60 + t.second) * 1000) + t.hundredths * 10;
  // Subtracting the counter makes clock_now() give `t` at once, whatever virtual time has already
  // passed.
  epoch_milliseconds_ = ms - milliseconds_;
}

LocalTime HeadlessPlatform::clock_now() const {
  const int64_t ms = epoch_milliseconds_ + milliseconds_;
  int64_t days = ms / 86400000, rest = ms % 86400000;
  // Division rounds toward zero, so times before 1970 need a correction: ms = -1 gives day 0 and
  // rest -1, which becomes day -1 and rest 86399999.
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  LocalTime t;
  date_from_days(static_cast<long>(days), t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.hundredths = static_cast<int>(rest % 1000 / 10);
  return t;
}

void HeadlessPlatform::present(const Screen& screen) {
  ++presents;
  last = screen;
  if (keep_snapshots) snapshots.push_back(screen);
}

InputEvent HeadlessPlatform::wait_input(int64_t milliseconds) {
  if (script_.empty()) {
    if (idle_since_ < 0) idle_since_ = milliseconds_;
    // A negative wait has no end and throws at once; timed waits add up as idle time until the
    // limit is passed.
    if (milliseconds < 0 || milliseconds_ - idle_since_ > idle_limit_milliseconds)
      throw ScriptExhausted{};
    milliseconds_ += milliseconds;
    return {};
  }
  idle_since_ = -1;
  if (wait_start_ < 0) wait_start_ = milliseconds_;
  // The delay runs from the first wait for this event, across waits that time out. With a delay of
  // 500 and waits of 200, the first two return an empty event and the third delivers it at 500.
  const int64_t due = wait_start_ + script_.front().after;
  if (milliseconds >= 0 && due > milliseconds_ + milliseconds) {
    milliseconds_ += milliseconds;
    return {};
  }
  // An event already overdue is delivered without moving the clock back.
  if (due > milliseconds_) milliseconds_ = due;
  InputEvent e = script_.front().event;
  script_.pop_front();
  if (keep_input_screens) input_screens.push_back(last);
  wait_start_ = -1;
  return e;
}

ClockSet HeadlessPlatform::set_date(int year, int month, int day) {
  if (clock_answer != ClockSet::Done) return clock_answer;
  LocalTime t = clock_now();
  t.year = year;
  t.month = month;
  t.day = day;
  set_now(t);
  return ClockSet::Done;
}

ClockSet HeadlessPlatform::set_time(int hour, int minute, int second) {
  if (clock_answer != ClockSet::Done) return clock_answer;
  LocalTime t = clock_now();
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.hundredths = 0;
  set_now(t);
  return ClockSet::Done;
}

void HeadlessPlatform::tone(int hz, int hundredths) {
  tones.push_back({hz, hundredths});
  // Sounding takes virtual time: 5 hundredths move the clock on by 50 ms.
  if (hundredths > 0) milliseconds_ += int64_t{hundredths} * 10;
}

int HeadlessPlatform::run_command(const std::string& commandline) {
  commands.push_back(commandline);
  return on_run ? on_run(commandline) : 0;
}

std::string HeadlessPlatform::environment(const std::string& name) {
  for (const auto& [k, v] : env)
    if (k == name) return v;
  return {};
}

bool HeadlessPlatform::printer_write(const std::string& bytes) {
  if (!printer_is_ready) return false;
  printed += bytes;
  return true;
}

void HeadlessPlatform::finish(const Screen& screen, const Ending& how) {
  present(screen);
  finished = true;
  ending = {how.cleared, std::string(how.fatal), std::string(how.note)};
}

void HeadlessPlatform::end(const Screen& screen, const Ending& how, int code) {
  // Finishing comes first, so the last screen and the ending are on record when the exception
  // leaves.
  finish(screen, how);
  throw ProgramExit{code, std::string(how.fatal)};
}

std::string screen_dump(const Screen& screen) {
  std::string out;
  for (int row = 0; row < kRows; ++row) out += screen.row_text(row) + "\n";
  for (int row = 0; row < kRows; ++row) out += screen.row_attributes(row) + "\n";
  return out;
}

}  // namespace qm
