// A run of the real program on the headless platform with a menu file, an
// optional configuration file and a script of keys, keeping the screen the
// user saw at each key; and a cell-for-cell comparison of two screens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/headless_run.h"
#include "support/memory_folder.h"

namespace qmtest {

// A run of the program with a script of keys; keeps what was on the screen
// when each key was taken.
struct Session {
  HeadlessRun r;
  MemoryFolder dir{r.platform.files};
  explicit Session(const std::string& menu, const std::string& config = "") {
    dir.write("quilmoor.mnu", menu);
    if (!config.empty()) dir.write("config.mnu", config);
    r.platform.keep_input_screens = true;
  }
  // Each key comes a millisecond after the program starts waiting for it:
  // keys that are already waiting when the chooser empties the keyboard
  // buffer are dropped, as typed-ahead keys are.
  Session& keys(const std::vector<uint16_t>& codes) {
    for (uint16_t k : codes) r.platform.key(k, 1);
    return *this;
  }
  Session& text(const std::string& s) {
    for (unsigned char c : s) r.platform.key(c, 1);
    return *this;
  }
  int run(const std::string& tail = "") { return r.run(tail); }
  // The screen when the n-th key (from 0) was taken.
  const qm::Screen& at(std::size_t n) const { return r.platform.input_screens.at(n); }
  std::string batch() const {
    return dir.exists("mnutemp.bat") ? dir.read("mnutemp.bat") : "<none>";
  }
  int alarms() const {
    int n = 0;
    for (const auto& t : r.platform.tones) n += t.hz == 1550;
    return n;
  }
};

// The whole screen as text and attributes, for a failure message.
inline std::string dump(const qm::Screen& s) { return qm::screen_dump(s); }

// Two screens cell for cell; names the rows that differ.
inline testing::AssertionResult same(const qm::Screen& a, const qm::Screen& b) {
  std::string rows;
  for (int r = 0; r < qm::kRows; ++r)
    if (a.row_text(r) != b.row_text(r) || a.row_attributes(r) != b.row_attributes(r))
      rows += "\nrow " + std::to_string(r) + ":\n  " + a.row_text(r) + "\n  " + b.row_text(r) +
              "\n  " + a.row_attributes(r) + "\n  " + b.row_attributes(r);
  if (rows.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << rows;
}

}  // namespace qmtest
