#include "platform/headless/headless_platform.h"

#include "console/dates.h"

namespace qm {

namespace {

// Days from 1 January of year 1 to the given date (proleptic Gregorian).
int64_t daysfromcivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // days since 1970-01-01
}

void civilfromdays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

HeadlessPlatform::HeadlessPlatform() { setnow(LocalTime{1993, 3, 3, 10, 0, 0, 0}); }

void HeadlessPlatform::key(uint16_t code, int64_t afterMillis) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = code;
  script_.push_back({e, afterMillis});
}

void HeadlessPlatform::keys(const std::string& text) {
  for (unsigned char c : text) key(c);
}

void HeadlessPlatform::mouse(int row, int col, unsigned buttons, int64_t afterMillis) {
  InputEvent e;
  e.kind = InputEvent::Mouse;
  e.row = row;
  e.col = col;
  e.buttons = buttons;
  script_.push_back({e, afterMillis});
}

void HeadlessPlatform::setnow(const LocalTime& t) {
  const int64_t days = daysfromcivil(t.year, t.month, t.day);
  const int64_t secs = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  epochSeconds_ = secs - millis_ / 1000;
  // Keep the sub-second part of the virtual clock as the hundredths given.
  millis_ = (millis_ / 1000) * 1000 + t.hundredths * 10;
}

LocalTime HeadlessPlatform::clocknow() const {
  const int64_t secs = epochSeconds_ + millis_ / 1000;
  int64_t days = secs / 86400, rest = secs % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  LocalTime t;
  civilfromdays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.hundredths = static_cast<int>(millis_ % 1000 / 10);
  return t;
}

void HeadlessPlatform::present(const Screen& screen) {
  ++presents;
  last = screen;
  if (keepSnapshots) snapshots.push_back(screen);
}

InputEvent HeadlessPlatform::waitInput(int64_t millis) {
  if (script_.empty()) {
    if (millis < 0) throw ScriptExhausted{};
    millis_ += millis;
    return {};
  }
  if (waitStart_ < 0) waitStart_ = millis_;
  const int64_t due = waitStart_ + script_.front().after;
  if (millis >= 0 && due > millis_ + millis) {
    millis_ += millis;
    return {};
  }
  if (due > millis_) millis_ = due;
  InputEvent e = script_.front().event;
  script_.pop_front();
  waitStart_ = -1;
  return e;
}

ClockSet HeadlessPlatform::setDate(int year, int month, int day) {
  if (clockAnswer != ClockSet::Done) return clockAnswer;
  LocalTime t = clocknow();
  t.year = year;
  t.month = month;
  t.day = day;
  setnow(t);
  return ClockSet::Done;
}

ClockSet HeadlessPlatform::setTime(int hour, int minute, int second) {
  if (clockAnswer != ClockSet::Done) return clockAnswer;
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

int HeadlessPlatform::runCommand(const std::string& commandLine) {
  commands.push_back(commandLine);
  return onRun ? onRun(commandLine) : 0;
}

std::string HeadlessPlatform::environment(const std::string& name) {
  for (const auto& [k, v] : env)
    if (k == name) return v;
  return {};
}

bool HeadlessPlatform::printerWrite(const std::string& bytes) {
  if (!printerIsReady) return false;
  printed += bytes;
  return true;
}

void HeadlessPlatform::finish(const Screen& screen) {
  present(screen);
  finished = true;
}

std::string screendump(const Screen& screen) {
  std::string out;
  for (int row = 0; row < kRows; ++row) out += screen.rowtext(row) + "\n";
  for (int row = 0; row < kRows; ++row) out += screen.rowattrs(row) + "\n";
  return out;
}

}  // namespace qm
