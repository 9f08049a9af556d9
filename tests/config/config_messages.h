// The configuration reader's refusal as a table: a file, its name, the
// message and the line it stops at. The reader's tests and the tests of
// --check both read it.
#pragma once

#include <string>
#include <vector>

namespace qmtest {

struct ConfigMessageCase {
  const char* name;
  std::string file;
  std::string file_name;
  std::string message;
  int line;
};

inline std::vector<ConfigMessageCase> config_message_cases() {
  return {
      {"ThirdLine", "usemouse=y\r\nmousespeed=3\r\nhello\r\nmousespeed=4\r\n", "config.mnu",
       "error in configuration file config.mnu at line 3", 3},
      // The name as given; blank lines, comments and a bare "=" count.
      {"AfterSkippedLines", "\r\nc a text comment\r\n=\r\nno equals here\r\n", "Other.CFG",
       "error in configuration file Other.CFG at line 4", 4},
  };
}

}  // namespace qmtest
