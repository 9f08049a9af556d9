// The loader's refusals as a table: a menu file, its name, the message and
// the line it stops at (0 where none applies). The loader's tests and the
// tests of --check both read it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "menufile/menu_load.h"

namespace qmtest {

// Pairs small menu files, built line by line in memory, with the exact message the loader must
// refuse them with, so that several tests can run the same cases. The helpers build each file from
// repeated lines, and menu_message_cases() returns the whole table by value, so a caller may
// change its copy freely. Many cases sit just past a limit or break two rules at once, which fixes
// the order of the loader's checks as well as its wording.
struct MessageCase {
  const char* name;
  std::string file;
  std::string file_name;
  std::string message;
  int line;
};
// GoogleTest finds this by its name and argument type, so a failing case prints its short name and
// not the whole menu file.
inline void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

inline std::string repeat(const std::string& line, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line + "\r\n";
  return out;
}

// `n` nested blocks, closed again.
inline std::string nested(int n) { return repeat("MB 2 2", n) + repeat("ME", n); }

// `n` blocks one after the other.
inline std::string blocks(int n) { return repeat("MB 2 2\r\nME", n); }

inline std::vector<MessageCase> menu_message_cases() {
  // 75 characters, well over the limit of 60.
  const std::string line75 = "B " + std::string(73, 'x');
  return {
      {"LongBatchLineTwelve", repeat("C comment", 11) + line75 + "\r\n", "quilmoor.mnu",
       "Max line length exceeded (60 ) at line 12 in quilmoor.mnu", 12},
      {"LongLineSevenOneDigit", repeat("", 6) + line75 + "\r\n", "work.mnu",
       "Max line length exceeded (60 ) at line 7 in work.mnu", 7},
      {"LongUnknownLineCounts", "X" + std::string(60, 'y') + "\r\n", "a.mnu",
       "Max line length exceeded (60 ) at line 1 in a.mnu", 1},
      {"LongMixedCaseWordCounts", "Mb 5 10" + std::string(60, ' ') + "1\r\n", "a.mnu",
       "Max line length exceeded (60 ) at line 1 in a.mnu", 1},
      {"LongLineBeforeLocation", "MB " + std::string(60, 'z') + "\r\n", "a.mnu",
       "Max line length exceeded (60 ) at line 1 in a.mnu", 1},
      {"NestedTooDeep", nested(100), "quilmoor.mnu",
       "Menus Nested Too Deep ( 100 ) @ Line 100 In quilmoor.mnu", 100},
      {"NestingBeforeMenuCount", blocks(1) + nested(100), "quilmoor.mnu",
       "Menus Nested Too Deep ( 100 ) @ Line 102 In quilmoor.mnu", 102},
      {"LocationBeforeNesting", repeat("MB 2 2", 99) + "MB 2 x\r\n", "a.mnu",
       "alpha characters specified as menu location", 100},
      {"TooManyMenus", blocks(101), "quilmoor.mnu",
       "Maximum Number Of Menus Exceeded In quilmoor.mnu", 201},
      {"TwentySeventhOption", "MB 5 10\r\n" + repeat("O opt", 27) + "ME\r\n", "quilmoor.mnu",
       "Maximum number of options per menu exceeded(26) In quilmoor.mnu line # 28", 28},
      {"ThousandAndFirstLine", "MB 5 10\r\n" + repeat("B echo", 999) + "ME\r\n", "quilmoor.mnu",
       "Maximum number of menu lines ( excluding comments ) is 1000 In quilmoor.mnu", 1001},
      {"MoreMbThanMe", carriage_return_line_feed({"MB 5 10", "O First"}), "quilmoor.mnu",
       "mismatched number of 'MB' and 'ME' statements  In quilmoor.mnu", 0},
      {"MeWithoutBlock", carriage_return_line_feed({"ME", "MB 5 10"}), "x.mnu",
       "mismatched number of 'MB' and 'ME' statements  In x.mnu", 1},
      {"MeAfterBalanced", carriage_return_line_feed({"MB 5 10", "ME", "me"}), "x.mnu",
       "mismatched number of 'MB' and 'ME' statements  In x.mnu", 3},
      {"BareMb", carriage_return_line_feed({"MB"}), "a.mnu", "bad menu location specified", 1},
      {"ShortMb", carriage_return_line_feed({"MB 5"}), "a.mnu", "bad menu location specified", 1},
      {"ShortMbWithTrailingBlanks", carriage_return_line_feed({"mb 5      "}), "a.mnu",
       "bad menu location specified", 1},
      {"NoBlankAfterMb", carriage_return_line_feed({"MB5 10"}), "a.mnu",
       "internal error in quilmoor - call for help", 1},
      {"TabAfterMb", carriage_return_line_feed({"MB\t5 10"}), "a.mnu",
       "internal error in quilmoor - call for help", 1},
      {"LetterOForZero", carriage_return_line_feed({"C first", "MB 5 1O", "ME"}), "a.mnu",
       "alpha characters specified as menu location", 2},
  };
}

}  // namespace qmtest
