#include "platform/headless/headless_platform.h"

#include "console/console.h"
#include "console/dates.h"
#include "console/internal_error.h"

namespace qm {

HeadlessPlatform::HeadlessPlatform() { setnow(LocalTime{1993, 3, 3, 10, 0, 0, 0}); }

void HeadlessPlatform::key(uint16_t code, int64_t aftermillis) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = code;
  script_.push_back({e, aftermillis});
}

void HeadlessPlatform::keys(const std::string& text) {
  for (unsigned char c : text) key(c);
}

void HeadlessPlatform::character(char32_t cp, int64_t aftermillis) {
  script_.push_back({key::characterkey(cp), aftermillis});
}

void HeadlessPlatform::mouse(int row, int col, unsigned buttons, int64_t aftermillis) {
  InputEvent e;
  e.kind = InputEvent::Mouse;
  e.row = row;
  e.col = col;
  e.buttons = buttons;
  // A button goes down where the script first has it down.
  e.pressed = buttons & ~scriptedbuttons_;
  scriptedbuttons_ = buttons;
  script_.push_back({e, aftermillis});
}

void HeadlessPlatform::event(const InputEvent& e, int64_t aftermillis) {
  if (e.kind == InputEvent::Mouse) scriptedbuttons_ = e.buttons;
  script_.push_back({e, aftermillis});
}

void HeadlessPlatform::setnow(const LocalTime& t) {
  // Only the local time moves; the steady clock never goes back.
  const int64_t days = daysfromdate(t.year, t.month, t.day);
  const int64_t ms =
      ((days * 86400 + t.hour * 3600 + t.minute * 60 + t.second) * 1000) + t.hundredths * 10;
  epochmillis_ = ms - millis_;
}

LocalTime HeadlessPlatform::clocknow() const {
  const int64_t ms = epochmillis_ + millis_;
  int64_t days = ms / 86400000, rest = ms % 86400000;
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  LocalTime t;
  datefromdays(static_cast<long>(days), t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.hundredths = static_cast<int>(rest % 1000 / 10);
  return t;
}

void HeadlessPlatform::present(const Screen& screen) {
  ++presents;
  last = screen;
  if (keepsnapshots) snapshots.push_back(screen);
}

InputEvent HeadlessPlatform::waitinput(int64_t millis) {
  if (script_.empty()) {
    if (idlesince_ < 0) idlesince_ = millis_;
    if (millis < 0 || millis_ - idlesince_ > idlelimitmillis) throw ScriptExhausted{};
    millis_ += millis;
    return {};
  }
  idlesince_ = -1;
  if (waitstart_ < 0) waitstart_ = millis_;
  const int64_t due = waitstart_ + script_.front().after;
  if (millis >= 0 && due > millis_ + millis) {
    millis_ += millis;
    return {};
  }
  if (due > millis_) millis_ = due;
  InputEvent e = script_.front().event;
  script_.pop_front();
  if (keepinputscreens) inputscreens.push_back(last);
  waitstart_ = -1;
  return e;
}

ClockSet HeadlessPlatform::setdate(int year, int month, int day) {
  if (clockanswer != ClockSet::Done) return clockanswer;
  LocalTime t = clocknow();
  t.year = year;
  t.month = month;
  t.day = day;
  setnow(t);
  return ClockSet::Done;
}

ClockSet HeadlessPlatform::settime(int hour, int minute, int second) {
  if (clockanswer != ClockSet::Done) return clockanswer;
  LocalTime t = clocknow();
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.hundredths = 0;
  setnow(t);
  return ClockSet::Done;
}

void HeadlessPlatform::tone(int hz, int hundredths) {
  tones.push_back({hz, hundredths});
  if (hundredths > 0) millis_ += int64_t{hundredths} * 10;
}

int HeadlessPlatform::runcommand(const std::string& commandline) {
  commands.push_back(commandline);
  return onrun ? onrun(commandline) : 0;
}

std::string HeadlessPlatform::environment(const std::string& name) {
  for (const auto& [k, v] : env)
    if (k == name) return v;
  return {};
}

bool HeadlessPlatform::printerwrite(const std::string& bytes) {
  if (!printerisready) return false;
  printed += bytes;
  return true;
}

void HeadlessPlatform::finish(const Screen& screen, const Ending& how) {
  present(screen);
  finished = true;
  ending = how;
}

void HeadlessPlatform::end(const Screen& screen, const Ending& how, int code) {
  finish(screen, how);
  throw ProgramExit{code, how.fatal};
}

std::string screendump(const Screen& screen) {
  std::string out;
  for (int row = 0; row < kRows; ++row) out += screen.rowtext(row) + "\n";
  for (int row = 0; row < kRows; ++row) out += screen.rowattrs(row) + "\n";
  return out;
}

}  // namespace qm
