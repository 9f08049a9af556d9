// The private modes the shell sends to each terminal: only those its entry
// says it has, all of them to xterm and tmux themselves, xterm's Alt mode
// to xterm alone; and the one sequence that switches them off leaves the
// same modes off as one sequence for each did.
#include "platform/terminal/terminal_modes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/vt_model.h"

namespace {

TEST(TerminalModes, OnlyTheModesTheTerminalHas) {
  struct Case {
    const char* name;
    const char* term;
    const char* xterm_version;
    const char* tmux;
    const char* off;
    bool meta_escape;
  };
  const Case cases[] = {
      {"xterm itself", "xterm-256color", "XTerm(379)", nullptr,
       "\033[?1;1000;1002;1003;1006;2004l\033>", true},
      {"another terminal under xterm's name", "xterm-256color", nullptr, nullptr,
       "\033[?1;1000;1002;1003;1006;2004l\033>", false},
      {"tmux", "tmux-256color", nullptr, "/tmp/tmux-1000/default,1,0",
       "\033[?1;1000;1002;1003;1006;2004l\033>", false},
      {"tmux under an xterm name, inside xterm", "xterm-256color", "XTerm(379)",
       "/tmp/tmux-1000/default,1,0", "\033[?1;1000;1002;1003;1006;2004l\033>", false},
      {"tmux under the screen entry", "screen", nullptr, "/tmp/tmux-1000/default,1,0",
       "\033[?1;1000;1002;1003;1006;2004l\033>", false},
      // GNU screen: its entry has no bracketed paste.
      {"screen", "screen", nullptr, nullptr, "\033[?1;1000;1002;1003;1006l\033>", false},
      {"the Linux console: the mouse alone", "linux", nullptr, nullptr,
       "\033[?1000;1002;1003;1006l", false},
      {"vt100: the keypad alone", "vt100", nullptr, nullptr, "\033[?1l\033>", false},
      {"vt220: none", "vt220", nullptr, nullptr, "", false},
  };
  for (const Case& c : cases) {
    qm::TerminalCapabilities entry;
    if (!entry.load(2, c.term)) {
      ADD_FAILURE() << "no entry for " << c.term;
      continue;
    }
    const qm::PrivateModes m = qm::private_modes(entry, c.term, c.xterm_version, c.tmux);
    EXPECT_EQ(qm::modes_off(m), c.off) << c.name;
    EXPECT_EQ(m.meta_escape, c.meta_escape) << c.name;
  }
}

// What a program may leave on, then the reset: the joined form and one
// sequence for each mode leave the same modes off, on the terminal model.
TEST(TerminalModes, TheJoinedResetLeavesTheSameModesOff) {
  const std::string on =
      "\033[?1h\033=\033[?1000h\033[?1002h\033[?1003h\033[?1006h\033[?2004h\033[?25h";
  const std::string each = "\033[?1l\033>\033[?1000l\033[?1002l\033[?1003l\033[?1006l\033[?2004l";
  qm::PrivateModes all;
  all.keypad = all.mouse = all.bracketed_paste = true;
  const std::string joined = qm::modes_off(all);
  EXPECT_EQ(each.size() - joined.size(), 15u);
  qmtest::VtModel a(25, 80), b(25, 80);
  a.play(on + each);
  b.play(on + joined);
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(b.error, "");
  EXPECT_EQ(a.private_modes, b.private_modes);
  EXPECT_FALSE(b.keypad_application);
  for (int mode : {1, 1000, 1002, 1003, 1006, 2004}) EXPECT_FALSE(b.private_modes[mode]) << mode;
  EXPECT_TRUE(b.private_modes[25]) << "a mode it does not name is left as it was";
}

}  // namespace
