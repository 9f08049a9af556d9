#include "platform/terminal/terminfo/entry_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/terminfo/entry_search.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"
#include "support/library_terminal.h"
#include "support/temporary_folder.h"

namespace {

using qmtest::shown;
using qmtest::valid;

// Every entry installed here, read by our reader and by the library: every
// standard and extended capability the same, the set-up accepted where the
// library accepts the entry (and it can address the cursor), the size the
// same.
TEST(TerminfoEntries, EveryInstalledEntryReadsAsTheLibraryReadsIt) {
  unsetenv("NCURSES_NO_PADDING");
  const std::vector<std::string> names = qmtest::installed_entries();
  if (names.empty()) GTEST_SKIP() << "no terminfo entries installed";
  struct winsize ws {};
  ws.ws_row = 31;
  ws.ws_col = 101;
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
  const std::vector<std::string> dirs = qm::terminfo_directories(qm::terminfo_environment(false));
  static unsigned char buffer[qm::kTerminfoLimit + 1];
  std::vector<std::string> failures;
  int failed = 0, compared = 0;
  auto fail = [&](const std::string& name, const std::string& what) {
    if (++failed <= 10) failures.push_back(name + ": " + what);
  };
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
    qm::TerminalCapabilities terminal;
    if (terminal.load(slave, term) != can_address) fail(name, "set up differs");
    if (!can_address) continue;
    if (terminal.number(qm::TerminalNumber::Lines) != tigetnum("lines") ||
        terminal.number(qm::TerminalNumber::Cols) != tigetnum("cols"))
      fail(name,
           "size " + std::to_string(tigetnum("lines")) + "x" + std::to_string(tigetnum("cols")));
  }
  close(master);
  close(slave);
  std::string report;
  for (const std::string& f : failures) report += f + "\n";
  EXPECT_EQ(failed, 0) << report;
  EXPECT_GT(compared, 100);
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

// Files the library reads though they are not exactly an entry, and files
// cut anywhere, read here as the library reads them: a legacy entry with
// a byte or a few after its standard part, or a broken header of an
// extended part, has no extended part; a file over 32768 bytes is read as
// its first 32768.
TEST(TerminfoEntries, OddFilesReadAsTheLibraryReadsThem) {
  const std::string whole = built_entry(false), wide = built_entry(true);
  // The standard part of the legacy entry ends where its extended header
  // starts: the table's size, after the header, names, flags and numbers.
  const std::size_t standard = whole.find(std::string("BT") + '\0') + 3;
  std::vector<std::pair<std::string, std::string>> files = {
      {"one more byte", whole.substr(0, standard) + '\0'},
      {"nine more bytes", whole.substr(0, standard) + std::string(9, '\0')},
      {"negative counts", whole.substr(0, standard + 1) + std::string(10, '\xFF')},
      {"over 32768 bytes", whole + std::string(40000, '\0')},
      {"its part over 32768 bytes", whole.substr(0, standard + 1) + std::string(40000, '\xFF')},
  };
  for (std::size_t n = 12; n < whole.size(); ++n)
    files.push_back({"legacy cut at " + std::to_string(n), whole.substr(0, n)});
  for (std::size_t n = 12; n < wide.size(); ++n)
    files.push_back({"wide cut at " + std::to_string(n), wide.substr(0, n)});
  qmtest::TemporaryFolder dir;
  const char* before = std::getenv("TERMINFO");
  const std::string saved = before != nullptr ? before : "";
  setenv("TERMINFO", dir.path().c_str(), 1);
  qmtest::LibraryTerminal library;
  int read = 0;
  for (std::size_t k = 0; k < files.size(); ++k) {
    const auto& [what, bytes] = files[k];
    // A name of its own for each, so that no reading of another is reused.
    const std::string name = "qm" + std::to_string(k);
    mkdir((dir.path() + "/q").c_str(), 0755);
    dir.write("q/" + name, bytes);
    qm::TerminalCapabilities ours;
    const bool library_reads = library.setup(name.c_str(), 2);
    EXPECT_EQ(ours.load(2, name.c_str()), library_reads) << what;
    if (!library_reads) continue;
    ++read;
    EXPECT_EQ(ours.has(qm::TerminalString::Ss), valid(tigetstr("Ss"))) << what;
  }
  if (before != nullptr) setenv("TERMINFO", saved.c_str(), 1);
  else unsetenv("TERMINFO");
  EXPECT_GE(read, 5);
}

}  // namespace
