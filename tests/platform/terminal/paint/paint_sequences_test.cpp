#include "platform/terminal/paint/paint_sequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/paint/looks.h"
// Last: the library's header defines macros such as `lines`.
#include "support/library_terminal.h"

namespace {

using qm::TerminalString;

struct Step {
  int attributes;  // look bits 9-13, shifted down
  int foreground, background;
};

// Every step changes the attributes, so each sends the attributes and
// both colours; reverse video comes and goes, which the colour strings of
// an entry that keeps state read back.
const Step kSteps[] = {{0, 7, 0},  {4, 7, 0}, {0, 7, 0},  {4, 7, 0},  {1, 14, 1}, {5, 2, 4},
                       {0, 7, 1},  {8, 3, 0}, {2, 7, 0},  {0, 7, 0},  {4, 7, 0},  {0, 7, 0},
                       {4, 15, 1}, {0, 7, 0}, {4, 15, 1}, {12, 6, 5}, {0, 7, 0}};

uint16_t look_of(const Step& s) {
  return static_cast<uint16_t>(qm::kLookColour | s.foreground | (s.background << 4) |
                               (s.attributes << 9));
}

const char* library_string(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<char*>(-1) || *s == '\0' ? nullptr : s;
}

// The library's string for the step, its static variables as the calls
// before left them.
std::string library_call(const char* format, int p1, int p2 = 0, int p3 = 0, int p4 = 0, int p6 = 0,
                         int p9 = 0) {
  const char* s = tiparm(format, p1, p2, p3, p4, 0, p6, 0, 0, p9);
  return s != nullptr ? s : "";
}

// The painter on every installed entry whose attribute or colour strings
// keep state between them (ctrm's colours read whether reverse video is
// on): each change of look byte for byte what the library's calls in the
// same order make, the painter's memo of changes in use, the same changes
// made again and again.
TEST(PaintSequences, EntriesThatKeepStatePaintedAsTheLibraryFillsThem) {
  qmtest::LibraryTerminal library;
  int stateful = 0;
  for (const std::string& name : qmtest::installed_entries()) {
    qm::TerminalCapabilities terminal;
    if (!terminal.load(2, name.c_str())) continue;
    const bool keeps =
        terminal.keeps_state(TerminalString::Sgr) || terminal.keeps_state(TerminalString::Setaf) ||
        terminal.keeps_state(TerminalString::Setab) || terminal.keeps_state(TerminalString::Setf) ||
        terminal.keeps_state(TerminalString::Setb);
    const int colours = terminal.number(qm::TerminalNumber::Colors);
    if (!keeps || colours < 8 || !library.setup(name.c_str(), 2)) continue;
    ++stateful;
    SCOPED_TRACE(name);
    const qm::ColourDepth depth = qm::colour_depth(colours, false);
    const qm::PaintSequences sequences = qm::load_paint_sequences(terminal, depth);
    const char* sgr = library_string("sgr");
    const bool setaf = library_string("setaf") && library_string("setab");
    const char* setf = library_string(setaf ? "setaf" : "setf");
    const char* setb = library_string(setaf ? "setab" : "setb");
    _nc_reset_tparm(cur_term);
    qm::LookChanges memo;
    qm::Painter p;
    p.sequences = &sequences;
    p.look_changes = &memo;
    for (const Step& s : kSteps) {
      // The same change made from the library's strings for it, called now.
      qm::PaintSequences fixed = sequences;
      const int k = s.attributes;
      if (sgr != nullptr)
        fixed.attribute_strings[k] =
            library_call(sgr, 0, (k >> 3) & 1, (k >> 2) & 1, (k >> 1) & 1, k & 1, (k >> 4) & 1);
      const auto number = [&](int pc) {
        return setaf ? qm::terminal_colour(pc, depth)
                     : (depth == qm::ColourDepth::Ansi8 ? (pc & 7) : pc);
      };
      if (setf != nullptr)
        fixed.foreground_strings[s.foreground] = library_call(setf, number(s.foreground));
      if (setb != nullptr)
        fixed.background_strings[s.background] = library_call(setb, number(s.background));
      fixed.attributes_kept = fixed.foreground_kept = fixed.background_kept = true;
      qm::Painter want;
      want.sequences = &fixed;
      want.look = p.look;
      qm::paint_look(want, look_of(s));
      p.out.clear();
      qm::paint_look(p, look_of(s));
      EXPECT_EQ(p.out, want.out) << "attributes " << k << " colours " << s.foreground << "/"
                                 << s.background;
    }
  }
  if (stateful == 0) GTEST_SKIP() << "no installed entry keeps state";
}

// An entry whose strings keep no state has every string made once, at
// load, the same as filled in at use.
TEST(PaintSequences, StringsMadeOnceAtLoad) {
  // The common forms of sgr, written out rather than run, as the entry's
  // program makes them.
  for (const char* name : {"xterm-256color", "tmux-256color", "screen", "xterm"}) {
    qm::TerminalCapabilities entry;
    if (!entry.load(2, name)) continue;
    SCOPED_TRACE(name);
    const qm::PaintSequences made = qm::load_paint_sequences(entry, qm::ColourDepth::Ansi16);
    for (int k = 0; k < 32; ++k) {
      qm::TerminfoVariables variables;
      std::string scratch;
      EXPECT_EQ(qm::attributes(made, k, variables, scratch),
                entry.filled(TerminalString::Sgr, variables, 0, (k >> 3) & 1, (k >> 2) & 1,
                             (k >> 1) & 1, 0, k & 1, 0, 0, (k >> 4) & 1))
          << "attributes " << k;
    }
  }

  qm::TerminalCapabilities terminal;
  if (!terminal.load(2, "xterm-16color")) GTEST_SKIP() << "no xterm-16color entry";
  const qm::PaintSequences s = qm::load_paint_sequences(terminal, qm::ColourDepth::Ansi16);
  EXPECT_TRUE(s.attributes_kept && s.foreground_kept && s.background_kept);
  qm::TerminfoVariables variables;
  std::string made;
  EXPECT_EQ(qm::attributes(s, 5, variables, made),
            terminal.filled(TerminalString::Sgr, variables, 0, 0, 1, 0, 0, 1));
  EXPECT_TRUE(made.empty());
}

}  // namespace
