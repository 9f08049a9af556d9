// The sequences the painter writes, worked out once from the terminal's
// terminfo entry when it is loaded: attributes, colours, clearing, margins
// and the forms of cursor moves and repeats the painter may take. Fixed
// from then on.
#pragma once

#include <array>
#include <cstdint>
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

struct PaintSequences {
  // The terminal these strings are made for.
  TerminalCapabilities terminal;
  // By look bits 9-13: all attributes set at once. Where the entry's sgr
  // keeps state between strings (attributes_kept false) they are empty,
  // made at each use instead.
  std::array<std::string, 32> attribute_strings;
  bool attributes_kept = true;
  // The PC colours as foreground and as background, kept as the attributes
  // are.
  std::array<std::string, 16> foreground_strings, background_strings;
  bool foreground_kept = true, background_kept = true;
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
  bool cup_ansi = false;                    // CSI row ; column H, a 1 left out, moves
  bool ich_ansi = false, dch_ansi = false;  // CSI n @ inserts, CSI n P deletes characters
  bool bs = false, cr = false, nl = false;  // BS left, CR to column 0, LF down
  bool am = false, xenl = false, bce = false, msgr = false;
  uint16_t ncv = 0;  // look bits a colour cell cannot have
  // ESC 7 saves the cursor with its look, ESC 8 brings both back.
  bool decsc = false;
};

// Made from `terminal`, which they keep; rep_ascii from $TERM, $TMUX and
// $STY.
PaintSequences load_paint_sequences(TerminalCapabilities terminal, ColourDepth depth);

// The string that sets the attributes of look bits 9-13 `k`; where the
// entry keeps state, made now into `made` from the static variables the
// strings written so far left.
const std::string& attributes(const PaintSequences& s, int k, TerminfoVariables& variables,
                              std::string& made);
// The strings of PC colour `pc` as foreground and as background, the same way.
const std::string& foreground(const PaintSequences& s, int pc, TerminfoVariables& variables,
                              std::string& made);
const std::string& background(const PaintSequences& s, int pc, TerminfoVariables& variables,
                              std::string& made);
// Whether a terminal repeats only ASCII characters: tmux and screen (by the
// entry's name, or $TMUX / $STY set inside them) drop a repeat that follows
// any other glyph. Null or empty: not set.
bool repeats_ascii_only(const char* term, const char* tmux, const char* sty);

}  // namespace qm
