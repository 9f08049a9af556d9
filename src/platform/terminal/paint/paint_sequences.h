// The sequences the painter writes, worked out once from the terminal's
// terminfo entry: attributes, colours, clearing, margins and the forms of
// cursor moves and repeats the painter may take.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/terminal/paint/colours.h"
#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"

namespace qm {

// Forms of the terminal's repeat capability: none; CSI n-1 b after the
// character; another form, through terminfo.
constexpr int kRepNone = 0, kRepAnsi = 1, kRepOther = 2;
// Forms of the colour capabilities: through terminfo; the common
// 256-colour form; the common 8-colour form.
constexpr int kColourFormEntry = 0, kColourFormIndexed = 1, kColourForm8 = 2;

// A change of look the painter has sent before, kept with its bytes.
struct LookChange {
  int from = -2;  // the look before (-1 not known); -2 an empty slot
  uint16_t to = 0;
  std::string bytes;
};

struct PaintSequences {
  // The terminal these strings are made for, and those made on first use.
  std::shared_ptr<TerminalCapabilities> terminal;
  // By look bits 9-13: all attributes set at once. Those made through the
  // entry's sgr are made on first use (attributes below): a screen needs a
  // few of the 32, and each costs a run of the entry's program. Bit k of
  // attributes_made: attribute_strings[k] is made.
  mutable std::array<std::string, 32> attribute_strings;
  mutable uint32_t attributes_made = ~uint32_t{0};
  // The PC colours, made on first use (foreground, background below) as
  // the attributes are; bit n of foreground_made / background_made: colour n is made.
  mutable std::array<std::string, 16> foreground_strings, background_strings;
  mutable uint32_t foreground_made = ~uint32_t{0}, background_made = ~uint32_t{0};
  ColourDepth depth = ColourDepth::Monochrome;  // the colours' numbering
  int colour_form = kColourFormEntry;           // setaf and setab: kColourFormEntry ...
  std::string plain;                            // default colours, no attributes
  std::string clear, el, ed, smacs, rmacs, rmam, smam, enacs;
  std::string civis, cnorm, cvvis, bell;
  bool cuf_ansi = false;                    // CSI n C moves right
  int rep = 0;                              // the repeat capability: kRepNone ...
  bool rep_ascii = false;                   // repeats only of ASCII characters (a multiplexer)
  bool cub_ansi = false;                    // CSI n D moves left
  bool hpa_ansi = false;                    // CSI n G moves to a column
  bool ich_ansi = false, dch_ansi = false;  // CSI n @ inserts, CSI n P deletes characters
  bool bs = false, cr = false, nl = false;  // BS left, CR to column 0, LF down
  bool am = false, xenl = false, bce = false, msgr = false;
  uint16_t ncv = 0;  // look bits a colour cell cannot have
  // ESC 7 saves the cursor with its look, ESC 8 brings both back.
  bool decsc = false;
  // The last changes of look by a hash of both looks: a screen goes back
  // and forth between a few looks, and each change costs a run of the
  // string building and joining.
  mutable std::array<LookChange, 32> look_changes;
};

// Reads them from `terminal`, which they keep; rep_ascii from $TERM, $TMUX
// and $STY.
PaintSequences load_paint_sequences(std::shared_ptr<TerminalCapabilities> terminal,
                                    ColourDepth depth);

// The attributes string of look bits 9-13 `k`, made now from their
// terminal where it is not made yet.
const std::string& attributes(const PaintSequences& c, int k);
// The strings of PC colour `pc` as foreground and as background, made
// as the attributes are.
const std::string& foreground(const PaintSequences& c, int pc);
const std::string& background(const PaintSequences& c, int pc);
// Whether a terminal repeats only ASCII characters: tmux and screen (by the
// entry's name, or $TMUX / $STY set inside them) drop a repeat that follows
// any other glyph. Null or empty: not set.
bool repeats_ascii_only(const char* term, const char* tmux, const char* sty);

}  // namespace qm
