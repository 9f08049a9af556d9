#include "platform/terminal/terminfo/padding.h"

#include <termios.h>

#include <cstring>

namespace qm {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// A delay as tputs reads it: a number of milliseconds (tenths allowed),
// '*' (times one line affected) and '/' (mandatory) in any order.
struct Delay {
  long tenths = 0;  // of a millisecond
  bool mandatory = false;
  const char* end = nullptr;  // the character after it, normally '>'
};

Delay read_delay(const char* s) {
  Delay delay;
  // A delay of 1000 s or more is nonsense (the library's count overflows):
  // it pads nothing.
  long milliseconds = 0;
  for (; digit(*s); ++s)
    if (milliseconds < 1000000) milliseconds = milliseconds * 10 + (*s - '0');
  delay.tenths = milliseconds >= 1000000 ? 0 : milliseconds * 10;
  if (*s == '.') {
    ++s;
    if (digit(*s)) delay.tenths += *s++ - '0';
    while (digit(*s)) ++s;
  }
  if (delay.tenths > kMaxDelay * 10) delay.tenths = kMaxDelay * 10;
  while (*s == '*' || *s == '/') delay.mandatory = *s++ == '/' || delay.mandatory;
  delay.end = s;
  return delay;
}

// Whether tputs pads delays that are not mandatory at the line's speed.
bool pads_at_speed(const PaddingRules& rules) {
  return !rules.xon && rules.pad_baud != 0 && !rules.no_padding && rules.baud >= rules.pad_baud;
}

void append_pads(const Delay& delay, const PaddingRules& rules, bool padded, std::string& out) {
  if (delay.tenths <= 0 || !(padded || delay.mandatory) || rules.xon || rules.no_pad_character)
    return;
  // Pads for the time at 9 bits a character, as tputs counts.
  const long pads = delay.tenths / 10 * rules.baud / 9000;
  out.append(static_cast<std::size_t>(pads > 0 ? pads : 0), rules.pad_character);
}

// Appends what a '$' begins, `s` standing after it: the pads of a delay
// ("$<" then a number, and one character more, normally '>'), or the text
// as it stands. Returns where reading goes on.
const char* append_dollar(const char* s, const PaddingRules& rules, bool padded, std::string& out) {
  if (*s != '<') {
    out.push_back('$');
    if (*s == '\0') return s;
    out.push_back(*s);
    return s + 1;
  }
  ++s;
  if ((!digit(*s) && *s != '.') || std::strchr(s, '>') == nullptr) {
    out += "$<";
    return s;
  }
  const Delay delay = read_delay(s);
  append_pads(delay, rules, padded, out);
  return *delay.end == '\0' ? delay.end : delay.end + 1;
}

}  // namespace

bool has_delay(const char* s) { return std::strstr(s, "$<") != nullptr; }

// What is not a delay is sent as it stands.
void append_padded(const char* s, const PaddingRules& rules, bool always, std::string& out) {
  const bool padded = always || pads_at_speed(rules);
  while (*s != '\0') {
    if (*s == '$') {
      s = append_dollar(s + 1, rules, padded, out);
    } else {
      out.push_back(*s);
      ++s;
    }
  }
}

long line_speed(int fd) {
  struct termios t {};
  if (tcgetattr(fd, &t) != 0) return 0;
  struct Speed {
    speed_t code;
    long baud;
  };
  static constexpr Speed kSpeeds[] = {
      {B0, 0},
      {B50, 50},
      {B75, 75},
      {B110, 110},
      {B134, 134},
      {B150, 150},
      {B200, 200},
      {B300, 300},
      {B600, 600},
      {B1200, 1200},
      {B1800, 1800},
      {B2400, 2400},
      {B4800, 4800},
      {B9600, 9600},
      {B19200, 19200},
      {B38400, 38400},
#ifdef B57600
      {B57600, 57600},
#endif
#ifdef B115200
      {B115200, 115200},
#endif
#ifdef B230400
      {B230400, 230400},
#endif
#ifdef B460800
      {B460800, 460800},
#endif
#ifdef B921600
      {B921600, 921600},
#endif
#ifdef B500000
      {B500000, 500000},
      {B576000, 576000},
      {B1000000, 1000000},
      {B1152000, 1152000},
      {B1500000, 1500000},
      {B2000000, 2000000},
      {B2500000, 2500000},
      {B3000000, 3000000},
      {B3500000, 3500000},
#endif
#ifdef B4000000
      {B4000000, 4000000},
#endif
  };
  const speed_t code = cfgetospeed(&t);
  for (const Speed& s : kSpeeds)
    if (s.code == code) return s.baud;
  return 0;
}

}  // namespace qm
