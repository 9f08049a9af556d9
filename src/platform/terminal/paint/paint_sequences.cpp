#include "platform/terminal/paint/paint_sequences.h"

#include <cstdlib>
#include <utility>

namespace qm {

namespace {

// The entry's sgr for the mix of attributes `k` (look bits 9-13).
std::string sgr_attributes(TerminalCapabilities& t, int k) {
  const int bold = k & 1, blink = (k >> 1) & 1, reverse = (k >> 2) & 1;
  const int underline = (k >> 3) & 1, acs = (k >> 4) & 1;
  return t.capability_with("sgr", 0, underline, reverse, blink, 0, bold, 0, 0, acs);
}

// The strings that set each mix of bold, blink, reverse, underline and the
// line-drawing set at once (through sgr: the one that sets none now, the
// rest on first use), and the one that sets none.
void load_attributes(PaintSequences& c) {
  TerminalCapabilities& t = *c.terminal;
  const bool sgr = t.has_capability("sgr");
  const std::string sgr0 = t.capability("sgr0");
  if (sgr) {
    c.attribute_strings[0] = sgr_attributes(t, 0);
    c.attributes_made = 1;
  }
  for (int k = 0; k < 32 && !sgr; ++k) {
    const int bold = k & 1, blink = (k >> 1) & 1, reverse = (k >> 2) & 1;
    const int underline = (k >> 3) & 1, acs = (k >> 4) & 1;
    std::string& s = c.attribute_strings[k];
    s = sgr0;
    if (bold) s += t.capability("bold");
    if (blink) s += t.capability("blink");
    if (reverse) s += t.capability("rev");
    if (underline) s += t.capability("smul");
    // sgr0 need not leave the line-drawing set: say so where it is off.
    s += t.capability(acs ? "smacs" : "rmacs");
  }
  c.plain = sgr0.empty() ? c.attribute_strings[0] : sgr0;
  if (!sgr0.empty()) c.plain += t.capability("rmacs");
}

// The forms of setaf and setab most entries share: the 256-colour one
// (8 colours, 8 bright ones, then the index) and the 8-colour one. A colour
// of theirs is written out here rather than by running the entry's program.
constexpr const char* kSetafIndexed =
    "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
constexpr const char* kSetabIndexed =
    "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
constexpr const char* kSetaf8 = "\033[3%p1%dm";
constexpr const char* kSetab8 = "\033[4%p1%dm";

std::string known_colour(int form, int n, bool foreground) {
  std::string s = "\033[";
  if (form == kColourForm8 || n < 8) {
    s += foreground ? '3' : '4';
  } else if (n < 16) {
    s += foreground ? "9" : "10";
    n -= 8;
  } else {
    s += foreground ? "38;5;" : "48;5;";
  }
  append_number(s, n);
  s += 'm';
  return s;
}

// The string of PC colour `pc` as foreground or background, from the
// sequences' terminal.
std::string colour_string(const PaintSequences& c, int pc, bool foreground) {
  const ColourDepth depth = c.depth;
  if (c.colour_form != kColourFormEntry)
    return known_colour(c.colour_form, terminal_colour(pc, depth), foreground);
  TerminalCapabilities& t = *c.terminal;
  if (t.has_capability("setaf") && t.has_capability("setab"))
    return t.capability_with(foreground ? "setaf" : "setab", terminal_colour(pc, depth));
  // The older capabilities number the colours in PC order.
  const int n = depth == ColourDepth::Ansi8 ? (pc & 7) : pc;
  return t.capability_with(foreground ? "setf" : "setb", n);
}

const std::string& made_colour(const PaintSequences& c, int pc, bool foreground) {
  uint32_t& made = foreground ? c.foreground_made : c.background_made;
  std::string& s = (foreground ? c.foreground_strings : c.background_strings)[pc];
  const uint32_t bit = uint32_t{1} << pc;
  if ((made & bit) == 0) {
    s = colour_string(c, pc, foreground);
    made |= bit;
  }
  return s;
}

// The colours (their strings on first use), and the looks a coloured cell
// cannot have.
void load_colours(PaintSequences& c, ColourDepth depth) {
  TerminalCapabilities& t = *c.terminal;
  c.plain = t.capability("op") + c.plain;
  c.depth = depth;
  const std::string setaf = t.capability("setaf"), setab = t.capability("setab");
  if (setaf == kSetafIndexed && setab == kSetabIndexed) c.colour_form = kColourFormIndexed;
  else if (setaf == kSetaf8 && setab == kSetab8) c.colour_form = kColourForm8;
  c.foreground_made = 0;
  c.background_made = 0;
  const int ncv = t.number_capability("ncv");
  if (ncv > 0) {
    if (ncv & 2) c.ncv |= kLookUnderline;
    if (ncv & 4) c.ncv |= kLookReverse;
    if (ncv & 8) c.ncv |= kLookBlink;
    if (ncv & 32) c.ncv |= kLookBold;
  }
}

// Clearing, the line-drawing set, wrapping, the cursor, the bell, and how
// the terminal moves right, repeats, inserts and deletes characters and
// wraps at the margin.
void load_controls(PaintSequences& c) {
  TerminalCapabilities& t = *c.terminal;
  c.clear = t.capability("clear");
  c.el = t.capability("el");
  c.ed = t.capability("ed");
  c.smacs = t.capability("smacs");
  c.rmacs = t.capability("rmacs");
  c.rmam = t.capability("rmam");
  c.smam = t.capability("smam");
  c.enacs = t.capability("enacs");
  c.civis = t.capability("civis");
  c.cnorm = t.capability("cnorm");
  c.cvvis = t.capability("cvvis");
  c.bell = t.has_capability("bel") ? t.capability("bel") : t.capability("flash");
  c.cuf_ansi = t.capability_with("cuf", 7) == "\033[7C";
  c.cub_ansi = t.capability_with("cub", 7) == "\033[7D";
  c.hpa_ansi = t.capability_with("hpa", 7) == "\033[8G";
  c.ich_ansi = t.capability_with("ich", 3) == "\033[3@";
  c.dch_ansi = t.capability_with("dch", 3) == "\033[3P";
  c.bs = t.capability("cub1") == "\b";
  c.cr = t.capability("cr") == "\r";
  c.nl = t.capability("cud1") == "\n";
  const std::string rep = t.capability_with("rep", 'x', 7);
  if (rep == "x\033[6b") c.rep = kRepAnsi;
  else if (!rep.empty()) c.rep = kRepOther;
  c.am = t.flag_capability("am");
  c.xenl = t.flag_capability("xenl");
  c.bce = t.flag_capability("bce");
  c.msgr = t.flag_capability("msgr");
  c.decsc = t.capability("sc") == "\0337" && t.capability("rc") == "\0338";
}

}  // namespace

PaintSequences load_paint_sequences(std::shared_ptr<TerminalCapabilities> terminal,
                                    ColourDepth depth) {
  PaintSequences c;
  c.terminal = std::move(terminal);
  load_attributes(c);
  if (depth != ColourDepth::Monochrome) load_colours(c, depth);
  load_controls(c);
  c.rep_ascii = repeats_ascii_only(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"));
  return c;
}

const std::string& attributes(const PaintSequences& c, int k) {
  const uint32_t bit = uint32_t{1} << k;
  if ((c.attributes_made & bit) == 0) {
    c.attribute_strings[k] = sgr_attributes(*c.terminal, k);
    c.attributes_made |= bit;
  }
  return c.attribute_strings[k];
}

const std::string& foreground(const PaintSequences& c, int pc) { return made_colour(c, pc, true); }

const std::string& background(const PaintSequences& c, int pc) { return made_colour(c, pc, false); }

bool repeats_ascii_only(const char* term, const char* tmux, const char* sty) {
  const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  if (set(tmux) || set(sty)) return true;
  const std::string name = term ? term : "";
  return name.rfind("tmux", 0) == 0 || name.rfind("screen", 0) == 0;
}

}  // namespace qm
