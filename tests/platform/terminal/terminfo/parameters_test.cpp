#include "platform/terminal/terminfo/parameters.h"

#include <gtest/gtest.h>
#include <term.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "support/library_terminal.h"

namespace {

// Terminals of every kind: ANSI with colours, the multiplexers, consoles,
// and older ones with %c addressing, arithmetic and padded strings.
const char* const kTerminals[] = {
    "xterm-256color", "xterm",  "xterm-direct", "tmux-256color", "screen",  "screen-256color",
    "linux",          "vt220",  "vt100",        "vt100-s",       "vt320",   "vt52",
    "ansi",           "rxvt",   "rxvt-unicode", "putty",         "konsole", "st-256color",
    "mintty",         "cons25", "sun",          "wy50",          "wy60",    "adm3a",
    "tvi925",         "hp2621", "ibm3151"};

const int kParams[][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {24, 79, 0, 0, 0, 0, 0, 0, 0},   {7, 0, 1, 0, 1, 0, 1, 0, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},     {255, 16, 231, 0, 0, 0, 0, 0, 0},
    {120, 200, 5, 6, 0, 1, 0, 0, 0}, {0xAA5500, 0xFFFF55, 0, 0, 0, 0, 0, 0, 0},
    {'x', 7, 0, 0, 0, 0, 0, 0, 0},   {96, 31, 2, 0, 0, 0, 0, 0, 0},
    {-3, -1, 0, 0, 0, 0, 0, 0, 0}};

// What the shell's interpreter makes of a string, "(null)" where it
// refuses it, as the library's result is written.
std::string ours(const char* format, const int (&p)[9], qm::Filled* why = nullptr) {
  qm::TerminfoVariables variables;
  std::string out;
  const qm::Filled result = qm::fill_parameters(format, p, variables, out);
  if (why != nullptr) *why = result;
  return result == qm::Filled::ok ? out : "(null)";
}

// Every parameterised string of every entry installed here, with sets of
// parameters: the shell's interpreter writes what the library does, and
// refuses only the strings that take a parameter as a string.
TEST(TerminfoParameters, ParametersFilledAsTheLibraryFillsThem) {
  qmtest::LibraryTerminal terminal;
  int entries = 0, compared = 0;
  std::vector<std::string> failures;
  for (const std::string& name : qmtest::installed_entries()) {
    const char* term = name.c_str();
    if (!terminal.setup(term, 2)) continue;
    ++entries;
    const bool common =
        std::find(std::begin(kTerminals), std::end(kTerminals), name) != std::end(kTerminals);
    for (int k = 0; strnames[k] != nullptr; ++k) {
      const char* format = tigetstr(strnames[k]);
      if (format == nullptr || format == reinterpret_cast<char*>(-1) ||
          std::strchr(format, '%') == nullptr)
        continue;
      // Every set for the common terminals, three for the others.
      for (std::size_t n = 0; n < std::size(kParams) && (common || n < 3); ++n) {
        const auto& p = kParams[n];
        qm::Filled why{};
        const std::string fast = ours(format, p, &why);
        // Refused: a string parameter (%s or %l after a %p); the library
        // would read the number as a pointer.
        if (why == qm::Filled::undefined &&
            (std::strchr(format, 's') != nullptr || std::strchr(format, 'l') != nullptr))
          continue;
        ++compared;
        const std::string library = qmtest::library_filled(format, p);
        if (fast != library && failures.size() < 20)
          failures.push_back(name + " " + strnames[k] + " " + format +
                             " p1=" + std::to_string(p[0]) + ": " + fast + " / " + library);
      }
    }
  }
  std::string report;
  for (const std::string& f : failures) report += f + "\n";
  EXPECT_TRUE(failures.empty()) << report;
  EXPECT_GE(entries, 3);
  EXPECT_GT(compared, 1000);
}

// Forms the entries may not all have: %i twice, nested and chained
// conditions, widths and flags, constants, arithmetic, a negative number,
// variables, the termcap style, %s and %l on numbers, %c of 0 and of 256,
// and malformed forms read as the library reads them.
TEST(TerminfoParameters, HandWrittenFormsAsTheLibrary) {
  const char* const formats[] = {
      "\033[%i%i%p1%d;%p2%dr",
      "%p1%{1}%-%d|%p2%{3}%*%d|%p1%{2}%/%d|%p2%{4}%m%d|%p1%{0}%/%d%p1%{0}%m%d",
      "%?%p1%p2%>%tA%eB%;",
      "%?%p1%t%?%p2%tX%eY%;Z%eW%;!",
      "%?%p1%{8}%<%t3%p1%d%e%p1%{8}%-%d%;",
      "%p1%02d:%p2%3d:%p1%:-4d|%p2%x%p2%X%p2%o",
      "%p1%'a'%+%c",
      "%p1%p2%&%d%p1%p2%|%d%p1%p2%^%d",
      "%p1%!%d%p1%~%d%p1%p2%A%d%p1%p2%O%d",
      "%p1%p2%=%d%%",
      "%p1%5.3d|%p2%#x|%p1% d",
      "%p1%Pa%ga%ga%+%d|%gb%d|%p2%PZ%gZ%gZ%*%d",
      "\033[%d;%dH",
      "\033[%i%d;%dH",
      "%d%d%d",
      "%+%d",
      "%c%c",
      "%p1%c|%{0}%c|",
      "%{256}%cafter",
      "%p1%p2%'x'%5s%l%d|",
      "%{1}%:-3s|",
      "%{2147483647}%{1}%+%d|%{99999999999}%d|%{12",
      "%%p1%d|%pX%d|%p0%d|%g%%d|%0%|%P",
      "%p1%:+d|%p1%: d|%p1%##x|%p1%.d|%p1%..3d|%p1%5#d|%p1%:5-d|%p1%5.-3d",
      "%p1%-d%:--5d",
      "%p1%10000d|%p1%10001d|%p1%0999999999d",
      "%p1%4444440000400.dm",
      "%?%p1%t%'",
      "%p1%'",
      "%p1%'ab%d",
      "%p2%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p2%p2%d%d%d",
  };
  for (const char* format : formats) {
    for (const auto& p : kParams) {
      EXPECT_EQ(ours(format, p), qmtest::library_filled(format, p))
          << format << " p1=" << p[0] << " p2=" << p[1];
    }
  }
}

// Strings the library can make no sense of are refused, so the capability
// counts as absent: a parameter taken as a string (the shell passes only
// numbers, which the library would take for pointers), a string from an
// empty stack, INT_MIN / -1. A string filled in beyond any terminal's need
// is refused as well; widths and precisions over 10000 are dropped, as
// the library drops them, so no one form costs much.
TEST(TerminfoParameters, MeaninglessAndOverlongStringsAreRefused) {
  const int p[9] = {7, INT_MIN, -1};
  for (const char* format : {"%p1%s", "%p2%l%d", "\033[%p1%s;%p2%dH", "%p1%{3}%s", "%s%s%s",
                             "%s%l%s%s", "%p2%p3%/%d", "%p2%p3%m%d"}) {
    qm::Filled why{};
    EXPECT_EQ(ours(format, p, &why), "(null)") << format;
    EXPECT_EQ(why, qm::Filled::undefined) << format;
  }
  std::string many;
  for (int k = 0; k < 4; ++k) many += "%p1%10000d";
  qm::Filled why{};
  EXPECT_EQ(ours(many.c_str(), p, &why), "(null)");
  EXPECT_EQ(why, qm::Filled::too_long);
  EXPECT_EQ(qmtest::library_filled(many.c_str(), p).size(), 40000u);
  EXPECT_EQ(ours("%p1%0999999999d", p), "7");
  EXPECT_EQ(ours("\033[%p1%4444440000400.dm", p), "\033[7m");
}

// The static variables stay with the terminal from one string to the next;
// a refused string changes none.
TEST(TerminfoParameters, StaticVariablesKeptBetweenStrings) {
  const int p[9] = {5};
  qm::TerminfoVariables variables;
  std::string out;
  EXPECT_EQ(qm::fill_parameters("%p1%PA%gA%d", p, variables, out), qm::Filled::ok);
  EXPECT_EQ(qm::fill_parameters("%p1%PB%p1%s", p, variables, out), qm::Filled::undefined);
  EXPECT_EQ(qm::fill_parameters("|%gA%d|%gB%d|%ga%d", p, variables, out), qm::Filled::ok);
  EXPECT_EQ(out, "5|5|0|0");
}

// A string reads or sets static variables only through %g or %P of a
// capital letter, whatever stands between the '%' and the letter; a
// dynamic variable, a "%%" or a quoted letter is none.
TEST(TerminfoParameters, StaticVariablesFoundWhereTheyAre) {
  struct Case {
    const char* format;
    bool uses;
  };
  const Case cases[] = {
      {"\033[%p1%dm", false},  {"%p1%Pa%ga%d", false},
      {"%%PA%%gB", false},     {"%'P'%'A'%c", false},
      {"%p1%PA", true},        {"%?%gB%t\033&dB%;", true},
      {"%{0}%PZ\033[m", true}, {"%p1%:-5gA%d", true},
      {"%gA", true},           {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(qm::uses_static_variables(c.format), c.uses) << c.format;
}

}  // namespace
