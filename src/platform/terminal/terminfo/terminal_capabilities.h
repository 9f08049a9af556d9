// Capabilities of a terminal (its terminfo entry), as bytes ready to write.
#pragma once

#include <memory>
#include <string>

#include "platform/terminal/terminfo/entry_file.h"
#include "platform/terminal/terminfo/padding.h"
#include "platform/terminal/terminfo/parameters.h"

namespace qm {

// The largest number of rows or columns taken from LINES, COLUMNS or the
// entry: a larger one counts as this (the shell draws 80 x 25).
constexpr int kMaxSize = 1000;
// A size as the shell takes it, from wherever it comes (the kernel's too).
constexpr int bounded_size(int n) { return n > kMaxSize ? kMaxSize : n; }

// One terminal: its entry, and the strings of its capabilities made from
// it. The static variables of its parameter strings live with it.
class TerminalCapabilities {
 public:
  TerminalCapabilities() = default;
  TerminalCapabilities(const TerminalCapabilities&) = delete;
  TerminalCapabilities& operator=(const TerminalCapabilities&) = delete;

  // Reads the entry of `name` (null: $TERM) for the terminal on `fd`. False
  // when there is none, or it cannot address the cursor; the entry before
  // stays in use then.
  bool load(int fd, const char* name = nullptr);

  // The string capability, padding applied; empty when the terminal has none.
  std::string capability(const char* name);
  bool has_capability(const char* name) const;

  // The same with its parameters filled in; empty when the terminal has
  // none or the string means nothing filled in (parameters.h).
  std::string capability_with(const char* name, int p1, int p2 = 0, int p3 = 0, int p4 = 0,
                              int p5 = 0, int p6 = 0, int p7 = 0, int p8 = 0, int p9 = 0);

  // A boolean capability; a numeric one (-1 when absent). After set-up,
  // "lines" and "cols" hold the terminal's size, at most kMaxSize.
  bool flag_capability(const char* name) const;
  int number_capability(const char* name) const;

  // The cursor-address sequence for a cell (0-based), empty when none.
  std::string cursor_to(int row, int col);

 private:
  const char* lookup(const char* name) const;
  void expand(const char* s, std::string& out, bool always = false);
  int screen_size(bool rows) const;

  std::unique_ptr<unsigned char[]> bytes_;  // the entry's, which entry_ points into
  TerminfoEntry entry_;
  bool loaded_ = false;
  int descriptor_ = -1;
  PaddingRules padding_;
  bool speed_known_ = false;  // the line's speed is looked up when a delay needs it
  const char* cup_ = nullptr;
  bool cup_ansi_ = false;  // the common form, written without the interpreter
  TerminfoVariables variables_;
};

// A number of 0 or more in decimal, as escape sequences write it.
void append_number(std::string& out, int n);

}  // namespace qm
