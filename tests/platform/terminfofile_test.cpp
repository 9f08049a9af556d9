/*
 * Checks our terminfo reader, terminal set-up and padding against the terminfo library, taking
 * every entry name found in three system directories. The names are gathered first; then each is
 * loaded by both sides, its standard and extended capabilities are compared, and strings holding
 * delays are expanded by both and compared byte for byte. The library works on one current
 * terminal, cur_term, so its set-up must come before any query and its line speed must be set
 * before a string is padded. Failures are counted and reported together at the end, so one bad
 * entry does not hide the others.
 */
#include "platform/terminal/terminfofile.h"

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

#include "platform/terminal/termcaps.h"
#include "platform/terminal/terminfopadding.h"
#include "platform/terminal/terminfosearch.h"

// From the terminfo library (declared in curses.h, which the tests leave out).
extern "C" int def_prog_mode();
extern "C" int baudrate();

namespace {

// A name found in several directories is kept once, and the set gives the names in sorted order. A
// directory that cannot be opened is passed over, so the result may be empty.
std::vector<std::string> installedentries() {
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

// tputs takes a plain function with no context argument, so the destination goes through this
// global. It is non-null only while librarypadded runs.
std::string* collecting = nullptr;
int collect(int c) {
  collecting->push_back(static_cast<char>(c));
  return c;
}

// The padding depends on the speed the library holds for cur_term at the time of the call, so
// linespeed must come first when another speed is wanted.
std::string librarypadded(const char* s) {
  std::string out;
  collecting = &out;
  tputs(s, 1, collect);
  collecting = nullptr;
  return out;
}

// The library marks a missing string by null or by the pointer value -1; neither may be
// dereferenced.
bool valid(const char* s) { return s != nullptr && s != reinterpret_cast<char*>(-1); }

// Bytes outside printable ASCII are written as a backslash and their decimal value: ESC, 0x1B,
// becomes \27.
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
void linespeed(int fd, speed_t code) {
  struct termios t {};
  tcgetattr(fd, &t);
  cfsetospeed(&t, code);
  cfsetispeed(&t, code);
  tcsetattr(fd, TCSANOW, &t);
  // The order matters: def_prog_mode stores the modes just set on the tty in cur_term, and
  // baudrate works the speed out from them.
  def_prog_mode();
  baudrate();
}

struct Library {
  bool set = false;
  bool setup(const char* name, int fd) {
    TERMINAL* before = cur_term;
    int err = 0;
    // With a non-null error pointer setupterm returns on failure instead of ending the program.
    // The previous terminal is freed only if cur_term moved away from it, or the current one would
    // be lost.
    set = setupterm(name, fd, &err) == 0;
    if (before != nullptr && before != cur_term) del_curterm(before);
    return set;
  }
};

// Every entry installed here, read by our reader and by the library: every
// standard and extended capability the same, the set-up accepted where the
// library accepts the entry (and it can address the cursor), the size the
// same, and every string with delays padded as tputs pads it at the pty's
// speed and at others.
TEST(TerminfoEntries, EveryInstalledEntryReadsAsTheLibraryReadsIt) {
  // With this variable set the library would leave out padding and the comparisons would fail.
  unsetenv("NCURSES_NO_PADDING");
  const std::vector<std::string> names = installedentries();
  if (names.empty()) GTEST_SKIP() << "no terminfo entries installed";
  struct winsize ws {};
  // An unusual size, unlike the common 24 by 80, so that a size taken from the entry instead of
  // the window shows up.
  ws.ws_row = 31;
  ws.ws_col = 101;
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
  const std::vector<std::string> dirs = qm::terminfodirectories(qm::terminfoenvironment(false));
  static unsigned char buffer[qm::kTerminfoLimit + 1];
  std::vector<std::string> failures;
  int failed = 0, compared = 0, delays = 0;
  auto fail = [&](const std::string& name, const std::string& what) {
    // Every failure is counted, but only the first ten are kept for the report.
    if (++failed <= 10) failures.push_back(name + ": " + what);
  };
  const struct {
    speed_t code;
    long baud;
  } speeds[] = {{B0, 0}, {B300, 300}, {B1200, 1200}, {B9600, 9600}, {B19200, 19200},
                {B115200, 115200}};
  Library library;
  for (const std::string& name : names) {
    const char* term = name.c_str();
    qm::TerminfoEntry entry;
    const bool ours = qm::loadterminfo(term, dirs, buffer, entry);
    if (!library.setup(term, slave)) {
      if (qm::setupterminal(slave, term)) fail(name, "set up where the library refuses it");
      continue;
    }
    if (!ours) {
      fail(name, "not read");
      continue;
    }
    ++compared;
    for (int k = 0; boolnames[k] != nullptr; ++k)
      if ((tigetflag(boolnames[k]) > 0) != qm::terminfoflag(entry, boolnames[k]))
        fail(name, std::string("flag ") + boolnames[k]);
    for (int k = 0; numnames[k] != nullptr; ++k) {
      // Set-up replaces these two with the window's size, so they are compared later through
      // numbercapability.
      if (std::strcmp(numnames[k], "lines") == 0 || std::strcmp(numnames[k], "cols") == 0) continue;
      const int want = tigetnum(numnames[k]);
      // The library tells an absent number from a wrong name by different negative values; both
      // count as -1 here.
      if ((want < 0 ? -1 : want) != qm::terminfonumber(entry, numnames[k]))
        fail(name, std::string("number ") + numnames[k]);
    }
    for (int k = 0; strnames[k] != nullptr; ++k) {
      const char* want = tigetstr(strnames[k]);
      const char* got = qm::terminfostring(entry, strnames[k]);
      if (valid(want) != (got != nullptr) || (got != nullptr && std::strcmp(want, got) != 0))
        fail(name, std::string("string ") + strnames[k] + " " + shown(want) + " / " + shown(got));
    }
    const TERMTYPE& t = cur_term->type;
    const int extended = t.ext_Booleans + t.ext_Numbers + t.ext_Strings;
    if (extended != entry.namecount) fail(name, "extended count " + std::to_string(extended));
    // The extended names stand in one array: flags, then numbers, then strings. With 2 flags and 3
    // numbers, k 0 to 1 are flags, 2 to 4 numbers, and strings start at 5.
    for (int k = 0; k < extended; ++k) {
      const char* x = t.ext_Names[k];
      if (k < t.ext_Booleans) {
        if ((tigetflag(x) > 0) != qm::terminfoflag(entry, x)) fail(name, std::string("flag ") + x);
      } else if (k < t.ext_Booleans + t.ext_Numbers) {
        const int want = tigetnum(x);
        if ((want < 0 ? -1 : want) != qm::terminfonumber(entry, x))
          fail(name, std::string("number ") + x);
      } else {
        const char* want = tigetstr(x);
        const char* got = qm::terminfostring(entry, x);
        if (valid(want) != (got != nullptr) || (got != nullptr && std::strcmp(want, got) != 0))
          fail(name, std::string("string ") + x + " " + shown(want) + " / " + shown(got));
      }
    }

    const char* cup = tigetstr("cup");
    const bool canaddress = valid(cup) && *cup != '\0';
    if (qm::setupterminal(slave, term) != canaddress) fail(name, "set up differs");
    if (!canaddress) continue;
    if (qm::numbercapability("lines") != tigetnum("lines") ||
        qm::numbercapability("cols") != tigetnum("cols"))
      fail(name, "size " + std::to_string(tigetnum("lines")) + "x" +
                     std::to_string(tigetnum("cols")));

    // The library waits for the delays of a terminal without a pad
    // character: nothing is sent, which is what ours sends.
    const bool xon = tigetflag("xon") > 0, npc = tigetflag("npc") > 0;
    qm::PaddingRules rules;
    rules.padbaud = tigetnum("pb") < 0 ? -1 : tigetnum("pb");
    const char* pad = tigetstr("pad");
    rules.padchar = valid(pad) ? pad[0] : '\0';
    for (int k = 0; strnames[k] != nullptr; ++k) {
      const char* s = tigetstr(strnames[k]);
      if (!valid(s) || std::strstr(s, "$<") == nullptr) continue;
      ++delays;
      // Comparing pointers is enough, since tigetstr returns the entry's own string; these two are
      // padded whatever `pb` says.
      const bool always = s == tigetstr("bel") || s == tigetstr("flash");
      // With flow control ours sends no padding: the library's at no speed.
      if (xon) linespeed(slave, B0);
      const std::string want = npc ? "" : librarypadded(s);
      if (xon) linespeed(slave, B38400);
      const std::string got = qm::capability(strnames[k]);
      if (npc) {
        std::string stripped;
        qm::appendpadded(s, qm::PaddingRules{true}, false, stripped);
        if (got != stripped) fail(name, std::string("padded ") + strnames[k]);
        continue;
      }
      if (got != want)
        fail(name, std::string("padded ") + strnames[k] + " " + shown(want) + " / " + shown(got));
      if (xon) continue;
      // Without a screen this library pads every delay at any speed; below
      // `pb` ours pads as its manual says, only the mandatory ones ("/"),
      // checked where a string has none: no pads at all.
      linespeed(slave, B0);
      const std::string unpadded = librarypadded(s);
      for (const auto& speed : speeds) {
        linespeed(slave, speed.code);
        rules.baud = speed.baud;
        std::string at;
        qm::appendpadded(s, rules, always, at);
        // With `pb` 9600, a speed of 1200 is below the limit: a string without "/" must equal the
        // unpadded one, and one with "/" is not checked. At 9600 and above the result must equal
        // the library's.
        const bool padded = rules.padbaud < 0 || speed.baud >= rules.padbaud || always;
        if (padded ? at != librarypadded(s) : std::strchr(s, '/') == nullptr && at != unpadded)
          fail(name, std::string("padded ") + strnames[k] + " at " + std::to_string(speed.baud));
      }
      // The next string's first comparison needs the library back at this speed, not at the last
      // one tried.
      linespeed(slave, B38400);
    }
  }
  close(master);
  close(slave);
  std::string report;
  for (const std::string& f : failures) report += f + "\n";
  EXPECT_EQ(failed, 0) << report;
  // Guards against a pass that compared next to nothing; an installation with only a few entries
  // fails here.
  EXPECT_GT(compared, 100);
  EXPECT_GT(delays, 0);
}

}  // namespace
