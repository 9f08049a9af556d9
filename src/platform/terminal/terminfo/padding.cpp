#include "platform/terminal/terminfo/padding.h"

#include <termios.h>

#include <cstring>

namespace qm {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool has_delay(const char* s) { return std::strstr(s, "$<") != nullptr; }

void append_padded(const char* s, const PaddingRules& rules, bool always, std::string& out) {
  // As tputs reads a string: "$<" then a number of milliseconds (tenths
  // allowed), '*' (times one line affected) and '/' (mandatory) in any
  // order, and one character more, normally '>'. What is not a delay is
  // sent as it stands.
  const bool normal =
      !rules.xon && rules.pad_baud != 0 && !rules.no_padding && rules.baud >= rules.pad_baud;
  while (*s != '\0') {
    if (*s != '$') {
      out.push_back(*s);
    } else {
      ++s;
      if (*s != '<') {
        out.push_back('$');
        if (*s != '\0') out.push_back(*s);
      } else {
        ++s;
        if ((!digit(*s) && *s != '.') || std::strchr(s, '>') == nullptr) {
          out += "$<";
          continue;
        }
        // A delay of 1000 s or more is nonsense (the library's count
        // overflows): it pads nothing.
        long tenths = 0;
        while (digit(*s)) {
          if (tenths < 1000000) tenths = tenths * 10 + (*s - '0');
          ++s;
        }
        if (tenths >= 1000000) tenths = 0;
        tenths *= 10;
        if (*s == '.') {
          ++s;
          if (digit(*s)) tenths += *s++ - '0';
          while (digit(*s)) ++s;
        }
        bool mandatory = false;
        while (*s == '*' || *s == '/') mandatory = *s++ == '/' || mandatory;
        if (tenths > 0 && (always || normal || mandatory) && !rules.xon &&
            !rules.no_pad_character) {
          // Pads for the time at 9 bits a character, as tputs counts.
          const long pads = tenths / 10 * rules.baud / 9000;
          out.append(static_cast<std::size_t>(pads > 0 ? pads : 0), rules.pad_character);
        }
      }
    }
    if (*s == '\0') break;
    ++s;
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
