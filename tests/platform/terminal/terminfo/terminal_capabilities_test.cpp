#include "platform/terminal/terminfo/terminal_capabilities.h"

#include <gtest/gtest.h>
#include <term.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal/terminfo/parameters.h"
#include "support/library_terminal.h"

namespace {

using qm::CapabilityKind;
using qm::TerminalString;

using qmtest::valid;

// Every capability the shell declares, in every entry installed here: the
// flag, the number or the string the library reads (strings without a
// delay, which padding's tests take), and a string that keeps state found
// as one.
TEST(TerminalCapabilities, DeclaredCapabilitiesAsTheLibraryReadsThem) {
  qmtest::LibraryTerminal library;
  std::vector<std::string> failures;
  int compared = 0;
  for (const std::string& name : qmtest::installed_entries()) {
    qm::TerminalCapabilities ours;
    if (!library.setup(name.c_str(), 2) || !ours.load(2, name.c_str())) continue;
    ++compared;
    for (const qm::DeclaredCapability& c : qm::kShellCapabilities) {
      const std::string what = name + " " + c.name;
      if (c.kind == CapabilityKind::Flag) {
        if ((tigetflag(c.name) > 0) != ours.flag(static_cast<qm::TerminalFlag>(c.index)))
          failures.push_back(what);
      } else if (c.kind == CapabilityKind::Number) {
        const int want = tigetnum(c.name);
        if ((want < 0 ? -1 : want) != ours.number(static_cast<qm::TerminalNumber>(c.index)))
          failures.push_back(what);
      } else {
        const auto s = static_cast<TerminalString>(c.index);
        const char* want = tigetstr(c.name);
        if (valid(want) != ours.has(s) && !(valid(want) && *want == '\0'))
          failures.push_back(what + " present");
        else if (valid(want) && std::strstr(want, "$<") == nullptr && ours.text(s) != want)
          failures.push_back(what + " text");
        if (valid(want) && ours.keeps_state(s) != qm::uses_static_variables(want))
          failures.push_back(what + " state");
      }
    }
  }
  std::string report;
  for (std::size_t k = 0; k < failures.size() && k < 20; ++k) report += failures[k] + "\n";
  EXPECT_TRUE(failures.empty()) << report;
  EXPECT_GE(compared, 3);
}

// The strings every frame uses come out as the library writes them, and
// the static variables passed in are the ones a string reads and sets.
TEST(TerminalCapabilities, FilledAsTheLibraryFillsThem) {
  qmtest::LibraryTerminal library;
  qm::TerminalCapabilities ours;
  if (!ours.load(2, "xterm-256color") || !library.setup("xterm-256color", 2))
    GTEST_SKIP() << "no xterm-256color entry";
  const int p[9] = {'x', 1, 1, 0, 1, 0, 0, 0, 1};
  qm::TerminfoVariables variables;
  const struct {
    TerminalString c;
    const char* name;
  } strings[] = {{TerminalString::Sgr, "sgr"},     {TerminalString::Setaf, "setaf"},
                 {TerminalString::Setab, "setab"}, {TerminalString::Cup, "cup"},
                 {TerminalString::Cuf, "cuf"},     {TerminalString::Rep, "rep"}};
  for (const auto& s : strings)
    EXPECT_EQ(ours.filled(s.c, variables, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]),
              qmtest::library_filled(tigetstr(s.name), p))
        << s.name;
  EXPECT_EQ(ours.filled(TerminalString::Setaf, variables, 130), "\033[38;5;130m");
  EXPECT_EQ(ours.cursor_to(4, 9, variables), "\033[5;10H");
}

// The size after set-up, where the terminal cannot tell it: LINES and
// COLUMNS (when whole positive numbers), else the entry's, else 24 x 80,
// as the library reports it.
TEST(TerminalCapabilities, SizeAfterSetUpAsTheLibraryGivesIt) {
  qmtest::LibraryTerminal library;
  const struct {
    const char* rows;
    const char* width;
  } cases[] = {{nullptr, nullptr}, {"50", "0x20"}, {"abc", "-3"}, {"7x", "0"}, {"", "132"}};
  for (const char* term : {"vt100", "xterm-256color"}) {
    for (const auto& c : cases) {
      if (c.rows) setenv("LINES", c.rows, 1);
      else unsetenv("LINES");
      if (c.width) setenv("COLUMNS", c.width, 1);
      else unsetenv("COLUMNS");
      if (!library.setup(term, 2)) continue;
      const int height = tigetnum("lines"), wide = tigetnum("cols");
      qm::TerminalCapabilities terminal;
      ASSERT_TRUE(terminal.load(2, term)) << term;
      EXPECT_EQ(terminal.number(qm::TerminalNumber::Lines), height)
          << term << " " << (c.rows ? c.rows : "");
      EXPECT_EQ(terminal.number(qm::TerminalNumber::Cols), wide)
          << term << " " << (c.width ? c.width : "");
    }
  }
  unsetenv("LINES");
  unsetenv("COLUMNS");
}

}  // namespace
