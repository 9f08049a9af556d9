#include "platform/terminal/terminfo/padding.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <term.h>
#include <termcap.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "platform/terminal/terminfo/terminal_capabilities.h"
#include "support/library_terminal.h"

// From the terminfo library (declared in curses.h, which the tests leave out).
extern "C" int def_prog_mode();
extern "C" int baudrate();

namespace {

std::string* collecting = nullptr;
int collect(int c) {
  collecting->push_back(static_cast<char>(c));
  return c;
}

std::string library_padded(const char* s) {
  std::string out;
  collecting = &out;
  tputs(s, 1, collect);
  collecting = nullptr;
  return out;
}

using qmtest::shown;
using qmtest::valid;

// Sets the pty's speed, and the library's idea of it as set-up takes it.
void line_speed(int fd, speed_t code) {
  struct termios t {};
  tcgetattr(fd, &t);
  cfsetospeed(&t, code);
  cfsetispeed(&t, code);
  tcsetattr(fd, TCSANOW, &t);
  def_prog_mode();
  baudrate();
}

// The string with every delay over a second (and under the library's
// overflow at 1000 s) written as one second, as ours pads it.
std::string capped(const char* s) {
  static const std::regex kLong(R"(\$<0*([1-9][0-9]{3,5})(\.[0-9]*)?)");
  std::string out;
  std::cmatch m;
  const char* at = s;
  while (std::regex_search(at, m, kLong)) {
    out.append(at, static_cast<std::size_t>(m.position(0)));
    const bool longer = std::stol(m[1].str()) > 1000 || (m[1].str() == "1000" && m[2].length() > 1);
    out += longer ? "$<1000" : m[0].str();
    at += m.position(0) + m.length(0);
  }
  return out + at;
}

// Every string with delays of every entry installed here padded as tputs
// pads it, at the pty's speed and at others; and the terminal's
// capabilities padded so where the shell takes them.
TEST(TerminfoPadding, EveryInstalledDelayPaddedAsTputsPadsIt) {
  unsetenv("NCURSES_NO_PADDING");
  const std::vector<std::string> names = qmtest::installed_entries();
  if (names.empty()) GTEST_SKIP() << "no terminfo entries installed";
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  line_speed(slave, B38400);
  std::vector<std::string> failures;
  int failed = 0, delays = 0;
  auto fail = [&](const std::string& name, const std::string& what) {
    if (++failed <= 10) failures.push_back(name + ": " + what);
  };
  const struct {
    speed_t code;
    long baud;
  } speeds[] = {{B0, 0},       {B300, 300},     {B1200, 1200},
                {B9600, 9600}, {B19200, 19200}, {B115200, 115200}};
  qmtest::LibraryTerminal library;
  for (const std::string& name : names) {
    if (!library.setup(name.c_str(), slave)) continue;
    // The library waits for the delays of a terminal without a pad
    // character: nothing is sent, which is what ours sends.
    const bool xon = tigetflag("xon") > 0, npc = tigetflag("npc") > 0;
    qm::PaddingRules rules;
    rules.pad_baud = tigetnum("pb") < 0 ? -1 : tigetnum("pb");
    const char* pad = tigetstr("pad");
    rules.pad_character = valid(pad) ? pad[0] : '\0';
    // As the terminal's capabilities pad at the pty's speed.
    qm::PaddingRules ours_at_pty = rules;
    ours_at_pty.xon = xon;
    ours_at_pty.no_pad_character = npc;
    ours_at_pty.baud = 38400;
    for (int k = 0; strnames[k] != nullptr; ++k) {
      const char* s = tigetstr(strnames[k]);
      if (!valid(s) || std::strstr(s, "$<") == nullptr) continue;
      ++delays;
      const bool always = s == tigetstr("bel") || s == tigetstr("flash");
      // With flow control ours sends no padding: the library's at no speed.
      if (xon) line_speed(slave, B0);
      const std::string want = npc ? "" : library_padded(capped(s).c_str());
      if (xon) line_speed(slave, B38400);
      std::string got;
      qm::append_padded(s, ours_at_pty, always, got);
      if (npc) {
        std::string stripped;
        qm::append_padded(s, qm::PaddingRules{true}, false, stripped);
        if (got != stripped) fail(name, std::string("padded ") + strnames[k]);
        continue;
      }
      if (got != want)
        fail(name, std::string("padded ") + strnames[k] + " " + shown(want) + " / " + shown(got));
      if (xon) continue;
      // Without a screen this library pads every delay at any speed; below
      // `pb` ours pads as its manual says, only the mandatory ones ("/"),
      // checked where a string has none: no pads at all.
      line_speed(slave, B0);
      const std::string unpadded = library_padded(capped(s).c_str());
      for (const auto& speed : speeds) {
        line_speed(slave, speed.code);
        rules.baud = speed.baud;
        std::string at;
        qm::append_padded(s, rules, always, at);
        const bool padded = rules.pad_baud < 0 || speed.baud >= rules.pad_baud || always;
        if (padded ? at != library_padded(capped(s).c_str())
                   : std::strchr(s, '/') == nullptr && at != unpadded)
          fail(name, std::string("padded ") + strnames[k] + " at " + std::to_string(speed.baud));
      }
      line_speed(slave, B38400);
    }
    qm::TerminalCapabilities terminal;
    if (!terminal.load(slave, name.c_str())) continue;
    for (const qm::DeclaredCapability& c : qm::kShellCapabilities) {
      const char* s = tigetstr(c.name);
      if (c.kind != qm::CapabilityKind::String || !valid(s) || std::strstr(s, "$<") == nullptr)
        continue;
      const bool always = s == tigetstr("bel") || s == tigetstr("flash");
      std::string want;
      qm::append_padded(s, ours_at_pty, always, want);
      if (terminal.text(static_cast<qm::TerminalString>(c.index)) != want)
        fail(name, std::string("capability padded ") + c.name);
    }
  }
  close(master);
  close(slave);
  std::string report;
  for (const std::string& f : failures) report += f + "\n";
  EXPECT_EQ(failed, 0) << report;
  EXPECT_GT(delays, 0);
}

// Delays written in odd ways, as tputs reads them.
TEST(TerminfoEntries, OddDelaysAsTputsReadsThem) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  qmtest::LibraryTerminal library;
  if (!library.setup("vt52", slave) || tigetflag("xon") > 0 || valid(tigetstr("pad")))
    GTEST_SKIP() << "no vt52 entry without flow control and pad";
  line_speed(slave, B9600);
  qm::PaddingRules rules;
  rules.baud = 9600;
  for (const char* s :
       {"50ab$<20>c", "$<5x>yz$", "a$<1.57*/>b$<3", "$$<.9>$<>$", "$<12/*>", "x$<0>y"}) {
    std::string ours;
    qm::append_padded(s, rules, false, ours);
    EXPECT_EQ(shown(ours), shown(library_padded(s))) << s;
  }
  std::string huge;
  qm::append_padded("a$<99999999999>b", rules, true, huge);
  EXPECT_EQ(huge, "ab");
  // Over a second, a second's worth: a cursor move with a delay of 1000 s
  // less a millisecond, on a fast line, costs a few thousand pads, not
  // millions in every update.
  qm::PaddingRules fast;
  fast.pad_character = 'x';
  fast.baud = 38400;
  for (const char* s : {"\033[5;1H$<999999>", "\033[5;1H$<1000.5>", "\033[5;1H$<5000*/>"}) {
    std::string move;
    qm::append_padded(s, fast, false, move);
    EXPECT_EQ(move, "\033[5;1H" + std::string(38400 / 9, 'x')) << s;
  }
  close(master);
  close(slave);
}

}  // namespace
