// What a terminal can do (its terminfo entry), read once: the capabilities
// the shell uses (shell_capabilities.h), as bytes ready to write.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/terminfo/entry_file.h"
#include "platform/terminal/terminfo/padding.h"
#include "platform/terminal/terminfo/parameters.h"
#include "platform/terminal/terminfo/shell_capabilities.h"

namespace qm {

// The largest number of rows or columns taken from LINES, COLUMNS or the
// entry: a larger one counts as this (the shell draws 80 x 25).
constexpr int kMaxSize = 1000;
// A size as the shell takes it, from wherever it comes (the kernel's too).
constexpr int bounded_size(int n) { return n > kMaxSize ? kMaxSize : n; }

// One terminal's entry, the capabilities the shell uses taken from it at
// load and fixed from then on. Strings that keep state between them (the
// entry's static variables) are filled in with the variables of whoever
// writes to the terminal, passed in.
class TerminalCapabilities {
 public:
  // Reads the entry of `name` (null: $TERM) for the terminal on `fd`. False
  // when there is none, or it cannot address the cursor; the entry before
  // stays in use then.
  bool load(int fd, const char* name = nullptr);

  bool flag(TerminalFlag c) const { return flags_[static_cast<std::size_t>(c)]; }
  // -1 when absent. Lines and Cols hold the terminal's size as it was at
  // load, at most kMaxSize.
  int number(TerminalNumber c) const { return numbers_[static_cast<std::size_t>(c)]; }
  // The size the terminal itself gave at load (LINES and COLUMNS aside),
  // rows then columns; 0 where it gave none.
  std::array<int, 2> window_size() const { return window_size_; }

  // The string as the entry has it (no parameters filled in), padding
  // applied; empty when the terminal has none.
  std::string text(TerminalString c) const;
  bool has(TerminalString c) const;

  // The string with its parameters filled in, padding applied; empty when
  // the terminal has none or the string means nothing filled in
  // (parameters.h). `variables` are the static variables, as the strings
  // written before left them.
  std::string filled(TerminalString c, TerminfoVariables& variables, int p1, int p2 = 0, int p3 = 0,
                     int p4 = 0, int p5 = 0, int p6 = 0, int p7 = 0, int p8 = 0, int p9 = 0) const;
  // Whether filling the string in reads or sets a static variable: what it
  // makes then depends on what was filled in before, and is never kept.
  bool keeps_state(TerminalString c) const;

  // The cursor-address sequence for a cell (0-based), empty when none.
  std::string cursor_to(int row, int col, TerminfoVariables& variables) const;

 private:
  const char* raw(TerminalString c) const {
    const int at = offsets_[static_cast<std::size_t>(c)];
    return at < 0 ? nullptr : table_.c_str() + at;
  }
  void expand(const char* s, std::string& out, bool always = false) const;
  bool usable() const;

  std::array<bool, kTerminalFlags> flags_{};
  std::array<int, kTerminalNumbers> numbers_{};
  std::string table_;                            // the strings, each ended by a NUL
  std::array<int, kTerminalStrings> offsets_{};  // of each string in table_, -1: absent
  uint64_t stateful_ = 0;                        // bit k: string k keeps state
  PaddingRules padding_;
  bool cup_ansi_ = false;  // the common form, written without the interpreter
  std::array<int, 2> window_size_{};
};

}  // namespace qm
