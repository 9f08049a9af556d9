#include "platform/terminal/termcaps.h"

#include <gtest/gtest.h>
#include <term.h>

#include <cstring>
#include <string>

#include "support/libraryterminal.h"

namespace {

// Terminals of every kind: ANSI with colours, the multiplexers, consoles,
// and older ones with %c addressing, arithmetic and padded strings.
const char* const kTerminals[] = {
    "xterm-256color", "xterm",  "xterm-direct", "tmux-256color", "screen",  "screen-256color",
    "linux",          "vt220",  "vt100",        "vt100-s",       "vt320",   "vt52",
    "ansi",           "rxvt",   "rxvt-unicode", "putty",         "konsole", "st-256color",
    "mintty",         "cons25", "sun",          "wy50",          "wy60",    "adm3a",
    "tvi925",         "hp2621", "ibm3151"};

// The entry set up both here and in the library, whose strings the tests
// take as the formats to fill.
bool setupboth(qmtest::LibraryTerminal& library, const char* term) {
  return qm::setupterminal(2, term) && library.setup(term, 2);
}

const int kParams[][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {24, 79, 0, 0, 0, 0, 0, 0, 0},   {7, 0, 1, 0, 1, 0, 1, 0, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},     {255, 16, 231, 0, 0, 0, 0, 0, 0},
    {120, 200, 5, 6, 0, 1, 0, 0, 0}, {0xAA5500, 0xFFFF55, 0, 0, 0, 0, 0, 0, 0},
    {'x', 7, 0, 0, 0, 0, 0, 0, 0},   {96, 31, 2, 0, 0, 0, 0, 0, 0},
    {-3, -1, 0, 0, 0, 0, 0, 0, 0}};

// Every parameterised string of each entry, with each set of parameters:
// where the fast interpreter takes a string it writes what the library does.
TEST(TerminalCapabilities, ParametersFilledAsTheLibraryFillsThem) {
  qmtest::LibraryTerminal terminal;
  int entries = 0;
  for (const char* term : kTerminals) {
    if (!setupboth(terminal, term)) continue;
    ++entries;
    for (int k = 0; strnames[k] != nullptr; ++k) {
      const char* format = tigetstr(strnames[k]);
      if (format == nullptr || format == reinterpret_cast<char*>(-1) ||
          std::strchr(format, '%') == nullptr)
        continue;
      for (const auto& p : kParams) {
        std::string fast;
        if (!qm::fillparameters(format, p, fast)) continue;
        const char* library = tiparm(format, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
        EXPECT_EQ(fast, library ? library : "")
            << term << " " << strnames[k] << " " << format << " p1=" << p[0];
      }
    }
  }
  EXPECT_GE(entries, 3);
}

// Forms the entries above may not all have: %i twice, nested and chained
// conditions, widths and flags, constants, arithmetic, a negative number.
TEST(TerminalCapabilities, HandWrittenFormsAsTheLibrary) {
  const char* const formats[] = {"\033[%i%i%p1%d;%p2%dr",
                                 "%p1%{1}%-%d|%p2%{3}%*%d|%p1%{2}%/%d|%p2%{4}%m%d",
                                 "%?%p1%p2%>%tA%eB%;",
                                 "%?%p1%t%?%p2%tX%eY%;Z%eW%;!",
                                 "%?%p1%{8}%<%t3%p1%d%e%p1%{8}%-%d%;",
                                 "%p1%02d:%p2%3d:%p1%:-4d|%p2%x%p2%X%p2%o",
                                 "%p1%'a'%+%c",
                                 "%p1%p2%&%d%p1%p2%|%d%p1%p2%^%d",
                                 "%p1%!%d%p1%~%d%p1%p2%A%d%p1%p2%O%d",
                                 "%p1%p2%=%d%%",
                                 "%p1%5.3d|%p2%#x|%p1% d"};
  for (const char* format : formats) {
    for (const auto& p : kParams) {
      std::string fast;
      ASSERT_TRUE(qm::fillparameters(format, p, fast)) << format;
      const char* library = tiparm(format, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
      EXPECT_EQ(fast, library ? library : "") << format << " p1=" << p[0] << " p2=" << p[1];
    }
  }
}

// Forms too long or too large for the fast interpreter are left to the
// library, never cut short or overrun.
TEST(TerminalCapabilities, OverlongFormsAreLeftToTheLibrary) {
  const int p[9] = {7};
  for (const char* format : {"%p1%0000000000000000000005d", "%p1%5.00000000000003d",
                             "%{99999999999999999999}%d", "%p1%", "%p1%{12"}) {
    std::string out;
    EXPECT_FALSE(qm::fillparameters(format, p, out)) << format;
  }
}

// The strings every frame uses are the fast interpreter's, not left over.
TEST(TerminalCapabilities, CommonStringsNeedNoLibraryInterpreter) {
  qmtest::LibraryTerminal terminal;
  if (!setupboth(terminal, "xterm-256color")) GTEST_SKIP() << "no xterm-256color entry";
  const int p[9] = {'x', 1, 1, 0, 1, 0, 0, 0, 1};
  for (const char* name : {"sgr", "setaf", "setab", "cup", "cuf", "rep"}) {
    std::string out;
    EXPECT_TRUE(qm::fillparameters(tigetstr(name), p, out)) << name;
  }
  // And the forms left to the library say so.
  std::string out;
  for (const char* format : {"%p1%s", "%p1%Pa%ga%d", "\033[%d;%dH", "%p1%l%d", "%p1%c"}) {
    const int zero[9] = {};
    EXPECT_FALSE(qm::fillparameters(format, zero, out)) << format;
  }
  EXPECT_EQ(qm::capabilitywith("setaf", 130), "\033[38;5;130m");
  EXPECT_EQ(qm::cursorto(4, 9), "\033[5;10H");
}

// The size after set-up, where the terminal cannot tell it: LINES and
// COLUMNS (when whole positive numbers), else the entry's, else 24 x 80,
// as the library reports it.
TEST(TerminalCapabilities, SizeAfterSetUpAsTheLibraryGivesIt) {
  qmtest::LibraryTerminal terminal;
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
      if (!terminal.setup(term, 2)) continue;
      const int height = tigetnum("lines"), wide = tigetnum("cols");
      ASSERT_TRUE(qm::setupterminal(2, term)) << term;
      EXPECT_EQ(qm::numbercapability("lines"), height) << term << " " << (c.rows ? c.rows : "");
      EXPECT_EQ(qm::numbercapability("cols"), wide) << term << " " << (c.width ? c.width : "");
    }
  }
  unsetenv("LINES");
  unsetenv("COLUMNS");
}

}  // namespace
