#include "platform/terminal/terminfo/entry_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <term.h>
#include <termcap.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/terminal/terminfo/entry_search.h"
#include "platform/terminal/terminfo/padding.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"
#include "support/library_terminal.h"

// From the terminfo library (declared in curses.h, which the tests leave out).
extern "C" int def_prog_mode();
extern "C" int baudrate();

namespace {

std::vector<std::string> installed_entries() {
  std::set<std::string> names;
  for (const char* top : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    DIR* d = opendir(top);
    if (d == nullptr) continue;
    while (dirent* sub = readdir(d)) {
      if (sub->d_name[0] == '.') continue;
      DIR* s = opendir((std::string(top) + "/" + sub->d_name).c_str());
      if (s == nullptr) continue;
      while (dirent* e = readdir(s))
        if (e->d_name[0] != '.') names.insert(e->d_name);
      closedir(s);
    }
    closedir(d);
  }
  return {names.begin(), names.end()};
}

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

bool valid(const char* s) { return s != nullptr && s != reinterpret_cast<char*>(-1); }

std::string shown(const std::string& s) {
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c > 126) out += "\\" + std::to_string(c);
    else out.push_back(ch);
  }
  return out;
}

std::string shown(const char* s) {
  if (!valid(s)) return s == nullptr ? "(absent)" : "(cancelled)";
  return shown(std::string(s));
}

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

// Every entry installed here, read by our reader and by the library: every
// standard and extended capability the same, the set-up accepted where the
// library accepts the entry (and it can address the cursor), the size the
// same, and every string with delays padded as tputs pads it at the pty's
// speed and at others.
TEST(TerminfoEntries, EveryInstalledEntryReadsAsTheLibraryReadsIt) {
  unsetenv("NCURSES_NO_PADDING");
  const std::vector<std::string> names = installed_entries();
  if (names.empty()) GTEST_SKIP() << "no terminfo entries installed";
  struct winsize ws {};
  ws.ws_row = 31;
  ws.ws_col = 101;
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
  const std::vector<std::string> dirs = qm::terminfo_directories(qm::terminfo_environment(false));
  static unsigned char buffer[qm::kTerminfoLimit + 1];
  std::vector<std::string> failures;
  int failed = 0, compared = 0, delays = 0;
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
    const char* term = name.c_str();
    qm::TerminfoEntry entry;
    const bool ours = qm::load_terminfo(term, dirs, buffer, entry);
    if (!library.setup(term, slave)) {
      qm::TerminalCapabilities refused;
      if (refused.load(slave, term)) fail(name, "set up where the library refuses it");
      continue;
    }
    if (!ours) {
      fail(name, "not read");
      continue;
    }
    ++compared;
    for (int k = 0; boolnames[k] != nullptr; ++k)
      if ((tigetflag(boolnames[k]) > 0) != qm::terminfo_flag(entry, boolnames[k]))
        fail(name, std::string("flag ") + boolnames[k]);
    for (int k = 0; numnames[k] != nullptr; ++k) {
      if (std::strcmp(numnames[k], "lines") == 0 || std::strcmp(numnames[k], "cols") == 0) continue;
      const int want = tigetnum(numnames[k]);
      if ((want < 0 ? -1 : want) != qm::terminfo_number(entry, numnames[k]))
        fail(name, std::string("number ") + numnames[k]);
    }
    for (int k = 0; strnames[k] != nullptr; ++k) {
      const char* want = tigetstr(strnames[k]);
      const char* got = qm::terminfo_string(entry, strnames[k]);
      if (valid(want) != (got != nullptr) || (got != nullptr && std::strcmp(want, got) != 0))
        fail(name, std::string("string ") + strnames[k] + " " + shown(want) + " / " + shown(got));
    }
    const TERMTYPE& t = cur_term->type;
    const int extended = t.ext_Booleans + t.ext_Numbers + t.ext_Strings;
    if (extended != entry.name_count) fail(name, "extended count " + std::to_string(extended));
    for (int k = 0; k < extended; ++k) {
      const char* x = t.ext_Names[k];
      if (k < t.ext_Booleans) {
        if ((tigetflag(x) > 0) != qm::terminfo_flag(entry, x)) fail(name, std::string("flag ") + x);
      } else if (k < t.ext_Booleans + t.ext_Numbers) {
        const int want = tigetnum(x);
        if ((want < 0 ? -1 : want) != qm::terminfo_number(entry, x))
          fail(name, std::string("number ") + x);
      } else {
        const char* want = tigetstr(x);
        const char* got = qm::terminfo_string(entry, x);
        if (valid(want) != (got != nullptr) || (got != nullptr && std::strcmp(want, got) != 0))
          fail(name, std::string("string ") + x + " " + shown(want) + " / " + shown(got));
      }
    }

    const char* cup = tigetstr("cup");
    const bool can_address = valid(cup) && *cup != '\0';
    qm::TerminalCapabilities caps;
    if (caps.load(slave, term) != can_address) fail(name, "set up differs");
    if (!can_address) continue;
    if (caps.number_capability("lines") != tigetnum("lines") ||
        caps.number_capability("cols") != tigetnum("cols"))
      fail(name,
           "size " + std::to_string(tigetnum("lines")) + "x" + std::to_string(tigetnum("cols")));

    // The library waits for the delays of a terminal without a pad
    // character: nothing is sent, which is what ours sends.
    const bool xon = tigetflag("xon") > 0, npc = tigetflag("npc") > 0;
    qm::PaddingRules rules;
    rules.pad_baud = tigetnum("pb") < 0 ? -1 : tigetnum("pb");
    const char* pad = tigetstr("pad");
    rules.pad_character = valid(pad) ? pad[0] : '\0';
    for (int k = 0; strnames[k] != nullptr; ++k) {
      const char* s = tigetstr(strnames[k]);
      if (!valid(s) || std::strstr(s, "$<") == nullptr) continue;
      ++delays;
      const bool always = s == tigetstr("bel") || s == tigetstr("flash");
      // With flow control ours sends no padding: the library's at no speed.
      if (xon) line_speed(slave, B0);
      const std::string want = npc ? "" : library_padded(s);
      if (xon) line_speed(slave, B38400);
      const std::string got = caps.capability(strnames[k]);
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
      const std::string unpadded = library_padded(s);
      for (const auto& speed : speeds) {
        line_speed(slave, speed.code);
        rules.baud = speed.baud;
        std::string at;
        qm::append_padded(s, rules, always, at);
        const bool padded = rules.pad_baud < 0 || speed.baud >= rules.pad_baud || always;
        if (padded ? at != library_padded(s) : std::strchr(s, '/') == nullptr && at != unpadded)
          fail(name, std::string("padded ") + strnames[k] + " at " + std::to_string(speed.baud));
      }
      line_speed(slave, B38400);
    }
  }
  close(master);
  close(slave);
  std::string report;
  for (const std::string& f : failures) report += f + "\n";
  EXPECT_EQ(failed, 0) << report;
  EXPECT_GT(compared, 100);
  EXPECT_GT(delays, 0);
}

// A compiled entry built by hand: names, booleans, numbers (16 or 32 bits),
// string offsets and table, then the extended part.
struct Built {
  std::string bytes;
  bool wide;
  void u16(int v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  void num(int v) {
    u16(v);
    if (wide) u16(v < 0 ? -1 : v >> 16);
  }
  void even() {
    if (bytes.size() % 2 != 0) bytes.push_back('\0');
  }
};

constexpr int kAbsent = -1, kCancelled = -2;

std::string built_entry(bool wide) {
  Built b{{}, wide};
  const std::string names = "qm|hand-built entry";
  const std::string table = std::string("\033[%i%p1%d;%p2%dH") + '\0' + "BT" + '\0';
  b.u16(wide ? 01036 : 0432);
  b.u16(static_cast<int>(names.size() + 1));
  b.u16(3);   // bw am xsb
  b.u16(3);   // cols it lines
  b.u16(11);  // cbt ... cup
  b.u16(static_cast<int>(table.size()));
  b.bytes += names + '\0';
  b.bytes += std::string("\1\0\xFE", 3);  // bw set, am not, xsb cancelled
  b.even();
  b.num(100000 % (wide ? 1000000 : 30000));
  b.num(kAbsent);
  b.num(kCancelled);
  // cbt (index 0) "BT", bel absent, cr cancelled, ..., cup (index 10).
  const int cbt = static_cast<int>(table.find("BT"));
  b.u16(cbt);
  b.u16(kAbsent);
  b.u16(kCancelled);
  for (int k = 3; k < 10; ++k) b.u16(kAbsent);
  b.u16(0);
  b.bytes += table;
  // Extended: XB (true), XN (7), Ss ("ss"), XC (cancelled).
  b.even();
  const std::string values = std::string("ss") + '\0';
  const std::string extended_names =
      std::string("XB") + '\0' + "XN" + '\0' + "Ss" + '\0' + "XC" + '\0';
  b.u16(1);
  b.u16(1);
  b.u16(2);
  b.u16(2 + 4);
  b.u16(static_cast<int>(values.size() + extended_names.size()));
  b.bytes.push_back('\1');
  b.even();
  b.num(7);
  b.u16(0);
  b.u16(kCancelled);
  for (int k : {0, 3, 6, 9}) b.u16(k);
  b.bytes += values + extended_names;
  return b.bytes;
}

// Both formats: set, absent and cancelled values of every kind, standard
// and extended; a number of the wide format beyond 16 bits; names of the
// wrong kind.
TEST(TerminfoEntries, AbsentCancelledAndExtendedValues) {
  for (const bool wide : {false, true}) {
    const std::string bytes = built_entry(wide);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    qm::TerminfoEntry e;
    ASSERT_TRUE(qm::read_terminfo(data, bytes.size(), e)) << wide;
    EXPECT_EQ(e.wide_numbers, wide);
    EXPECT_TRUE(qm::terminfo_flag(e, "bw"));
    EXPECT_FALSE(qm::terminfo_flag(e, "am"));
    EXPECT_FALSE(qm::terminfo_flag(e, "xsb"));
    EXPECT_FALSE(qm::terminfo_flag(e, "xon"));  // past the entry's booleans
    EXPECT_EQ(qm::terminfo_number(e, "cols"), wide ? 100000 : 100000 % 30000);
    EXPECT_EQ(qm::terminfo_number(e, "it"), -1);
    EXPECT_EQ(qm::terminfo_number(e, "lines"), -1);
    EXPECT_EQ(qm::terminfo_number(e, "colors"), -1);
    EXPECT_STREQ(qm::terminfo_string(e, "cbt"), "BT");
    EXPECT_EQ(qm::terminfo_string(e, "bel"), nullptr);
    EXPECT_EQ(qm::terminfo_string(e, "cr"), nullptr);
    EXPECT_STREQ(qm::terminfo_string(e, "cup"), "\033[%i%p1%d;%p2%dH");
    EXPECT_EQ(qm::terminfo_string(e, "kmous"), nullptr);
    EXPECT_TRUE(qm::terminfo_flag(e, "XB"));
    EXPECT_EQ(qm::terminfo_number(e, "XN"), 7);
    EXPECT_STREQ(qm::terminfo_string(e, "Ss"), "ss");
    EXPECT_EQ(qm::terminfo_string(e, "XC"), nullptr);
    EXPECT_EQ(qm::terminfo_string(e, "XB"), nullptr);  // a flag, not a string
    EXPECT_EQ(qm::terminfo_number(e, "Ss"), -1);
    EXPECT_FALSE(qm::terminfo_flag(e, "Se"));
    EXPECT_EQ(qm::terminfo_string(e, "am"), nullptr);

    // Cut anywhere, or with a string table whose last string runs off its
    // end, it is no entry or has no such string; never read past its bytes.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      std::vector<unsigned char> cut(data, data + n);
      qm::TerminfoEntry c;
      if (qm::read_terminfo(cut.data(), cut.size(), c)) {
        (void)qm::terminfo_string(c, "cup");
        (void)qm::terminfo_string(c, "Ss");
        (void)qm::terminfo_number(c, "XN");
      }
    }
  }
  const std::string bytes = built_entry(true);
  std::vector<unsigned char> bad(bytes.begin(), bytes.end());
  bad[1] = 0x03;  // neither magic number
  qm::TerminfoEntry e;
  EXPECT_FALSE(qm::read_terminfo(bad.data(), bad.size(), e));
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
  close(master);
  close(slave);
}

}  // namespace
