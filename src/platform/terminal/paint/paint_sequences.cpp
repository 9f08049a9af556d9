#include "platform/terminal/paint/paint_sequences.h"

#include <cstdlib>
#include <utility>

namespace qm {

namespace {

using S = TerminalString;

// The entry's sgr for the mix of attributes `k` (look bits 9-13).
std::string sgr_attributes(const TerminalCapabilities& t, int k, TerminfoVariables& variables) {
  const int bold = k & 1, blink = (k >> 1) & 1, reverse = (k >> 2) & 1;
  const int underline = (k >> 3) & 1, acs = (k >> 4) & 1;
  return t.filled(S::Sgr, variables, 0, underline, reverse, blink, 0, bold, 0, 0, acs);
}

// The sgr of most entries, whose strings are written out here rather than
// made by running the entry's program 32 times at every start: xterm's,
// which chooses the line-drawing set first, and tmux's and screen's, which
// shift into it after.
constexpr const char* kSgrXterm =
    "%?%p9%t\033(0%e\033(B%;\033[0%?%p6%t;1%;%?%p5%t;2%;%?%p2%t;4%;%?%p1%p3%|%t;7%;%?%p4%t;5%;"
    "%?%p7%t;8%;m";
constexpr const char* kSgrShifting =
    "\033[0%?%p6%t;1%;%?%p2%t;4%;%?%p1%p3%|%t;7%;%?%p4%t;5%;%?%p5%t;2%;%?%p7%t;8%;m"
    "%?%p9%t\016%e\017%;";

// The string of one of those forms for the mix of attributes `k`.
std::string known_sgr(bool xterm, int k) {
  std::string s = xterm ? ((k >> 4) & 1 ? "\033(0\033[0" : "\033(B\033[0") : "\033[0";
  if (k & 1) s += ";1";         // bold
  if ((k >> 3) & 1) s += ";4";  // underline
  if ((k >> 2) & 1) s += ";7";  // reverse
  if ((k >> 1) & 1) s += ";5";  // blink
  s += 'm';
  if (!xterm) s += (k >> 4) & 1 ? '\016' : '\017';
  return s;
}

// The strings that set each mix of bold, blink, reverse, underline and the
// line-drawing set at once (through sgr where the terminal has it), and
// the one that sets none.
void load_attributes(PaintSequences& s) {
  const TerminalCapabilities& t = s.terminal;
  const bool sgr = t.has(S::Sgr);
  const std::string sgr0 = t.text(S::Sgr0);
  std::string none;
  const std::string sgr_text = sgr ? t.text(S::Sgr) : std::string();
  if (sgr_text == kSgrXterm || sgr_text == kSgrShifting) {
    for (int k = 0; k < 32; ++k) s.attribute_strings[k] = known_sgr(sgr_text == kSgrXterm, k);
    none = s.attribute_strings[0];
  } else if (sgr) {
    s.attributes_kept = !t.keeps_state(S::Sgr);
    TerminfoVariables scratch;
    none = sgr_attributes(t, 0, scratch);
    for (int k = 0; k < 32 && s.attributes_kept; ++k)
      s.attribute_strings[k] = sgr_attributes(t, k, scratch);
  }
  for (int k = 0; k < 32 && !sgr; ++k) {
    const int bold = k & 1, blink = (k >> 1) & 1, reverse = (k >> 2) & 1;
    const int underline = (k >> 3) & 1, acs = (k >> 4) & 1;
    std::string& a = s.attribute_strings[k];
    a = sgr0;
    if (bold) a += t.text(S::Bold);
    if (blink) a += t.text(S::Blink);
    if (reverse) a += t.text(S::Rev);
    if (underline) a += t.text(S::Smul);
    // sgr0 need not leave the line-drawing set: say so where it is off.
    a += t.text(acs ? S::Smacs : S::Rmacs);
  }
  if (!sgr) none = s.attribute_strings[0];
  s.plain = sgr0.empty() ? none : sgr0;
  // sgr0 need not leave the line-drawing set; most say so themselves.
  const std::string rmacs = t.text(S::Rmacs);
  if (!sgr0.empty() && sgr0.find(rmacs) == std::string::npos) s.plain += rmacs;
}

// Whether the string sets the default rendition (an SGR whose first
// parameter is 0 or left out), which resets the colours too.
bool resets_colours(const std::string& s) {
  for (std::size_t at = s.find("\033["); at != std::string::npos; at = s.find("\033[", at + 2)) {
    const std::size_t end = s.find_first_not_of("0123456789;", at + 2);
    const std::size_t first = s.find_first_not_of('0', at + 2);
    if (end != std::string::npos && s[end] == 'm' && (s[first] == ';' || s[first] == 'm'))
      return true;
  }
  return false;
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

// The capability that sets a foreground or background colour.
S colour_capability(const TerminalCapabilities& t, bool foreground) {
  // The older capabilities number the colours in PC order.
  if (t.has(S::Setaf) && t.has(S::Setab)) return foreground ? S::Setaf : S::Setab;
  return foreground ? S::Setf : S::Setb;
}

// The string of PC colour `pc` as foreground or background.
std::string colour_string(const PaintSequences& s, int pc, bool foreground,
                          TerminfoVariables& variables) {
  const ColourDepth depth = s.depth;
  if (s.colour_form != kColourFormEntry)
    return known_colour(s.colour_form, terminal_colour(pc, depth), foreground);
  const TerminalCapabilities& t = s.terminal;
  const S c = colour_capability(t, foreground);
  if (c == S::Setaf || c == S::Setab) return t.filled(c, variables, terminal_colour(pc, depth));
  return t.filled(c, variables, depth == ColourDepth::Ansi8 ? (pc & 7) : pc);
}

// The colours, and the looks a coloured cell cannot have.
void load_colours(PaintSequences& s, ColourDepth depth) {
  const TerminalCapabilities& t = s.terminal;
  // The default colours, where the plain look's sgr0 does not set them.
  if (!resets_colours(s.plain)) s.plain = t.text(S::Op) + s.plain;
  s.depth = depth;
  const std::string setaf = t.text(S::Setaf), setab = t.text(S::Setab);
  if (setaf == kSetafIndexed && setab == kSetabIndexed) s.colour_form = kColourFormIndexed;
  else if (setaf == kSetaf8 && setab == kSetab8) s.colour_form = kColourForm8;
  const bool entry = s.colour_form == kColourFormEntry;
  s.foreground_kept = !entry || !t.keeps_state(colour_capability(t, true));
  s.background_kept = !entry || !t.keeps_state(colour_capability(t, false));
  TerminfoVariables scratch;
  for (int pc = 0; pc < 16; ++pc) {
    if (s.foreground_kept) s.foreground_strings[pc] = colour_string(s, pc, true, scratch);
    if (s.background_kept) s.background_strings[pc] = colour_string(s, pc, false, scratch);
  }
  const int ncv = t.number(TerminalNumber::Ncv);
  if (ncv > 0) {
    if (ncv & 2) s.ncv |= kLookUnderline;
    if (ncv & 4) s.ncv |= kLookReverse;
    if (ncv & 8) s.ncv |= kLookBlink;
    if (ncv & 32) s.ncv |= kLookBold;
  }
}

// Whether the string with parameters p1 and p2 filled in is `form`; never
// for one that keeps state, which must be run each time.
bool filled_as(const TerminalCapabilities& t, S c, int p1, int p2, const char* form) {
  if (t.keeps_state(c)) return false;
  TerminfoVariables scratch;
  return t.filled(c, scratch, p1, p2) == form;
}

// Clearing, the line-drawing set, wrapping, the cursor, the bell, and how
// the terminal moves right, repeats, inserts and deletes characters and
// wraps at the margin.
void load_controls(PaintSequences& s) {
  const TerminalCapabilities& t = s.terminal;
  s.clear = t.text(S::Clear);
  s.el = t.text(S::El);
  s.ed = t.text(S::Ed);
  s.smacs = t.text(S::Smacs);
  s.rmacs = t.text(S::Rmacs);
  s.rmam = t.text(S::Rmam);
  s.smam = t.text(S::Smam);
  s.enacs = t.text(S::Enacs);
  s.civis = t.text(S::Civis);
  s.cnorm = t.text(S::Cnorm);
  s.cvvis = t.text(S::Cvvis);
  s.bell = t.has(S::Bel) ? t.text(S::Bel) : t.text(S::Flash);
  s.cuf_ansi = filled_as(t, S::Cuf, 7, 0, "\033[7C");
  s.cub_ansi = filled_as(t, S::Cub, 7, 0, "\033[7D");
  s.hpa_ansi = filled_as(t, S::Hpa, 7, 0, "\033[8G");
  s.ich_ansi = filled_as(t, S::Ich, 3, 0, "\033[3@");
  s.dch_ansi = filled_as(t, S::Dch, 3, 0, "\033[3P");
  s.bs = t.text(S::Cub1) == "\b";
  s.cr = t.text(S::Cr) == "\r";
  s.nl = t.text(S::Cud1) == "\n";
  if (filled_as(t, S::Rep, 'x', 7, "x\033[6b")) s.rep = kRepAnsi;
  else if (t.has(S::Rep)) s.rep = kRepOther;
  s.am = t.flag(TerminalFlag::Am);
  s.xenl = t.flag(TerminalFlag::Xenl);
  s.bce = t.flag(TerminalFlag::Bce);
  s.msgr = t.flag(TerminalFlag::Msgr);
  s.decsc = t.text(S::Sc) == "\0337" && t.text(S::Rc) == "\0338";
  s.cup_ansi = t.text(S::Cup) == "\033[%i%p1%d;%p2%dH";
}

}  // namespace

PaintSequences load_paint_sequences(TerminalCapabilities terminal, ColourDepth depth) {
  PaintSequences s;
  s.terminal = std::move(terminal);
  load_attributes(s);
  if (depth != ColourDepth::Monochrome) load_colours(s, depth);
  load_controls(s);
  s.rep_ascii = repeats_ascii_only(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"));
  return s;
}

const std::string& attributes(const PaintSequences& s, int k, TerminfoVariables& variables,
                              std::string& made) {
  if (s.attributes_kept) return s.attribute_strings[k];
  made = sgr_attributes(s.terminal, k, variables);
  return made;
}

const std::string& foreground(const PaintSequences& s, int pc, TerminfoVariables& variables,
                              std::string& made) {
  if (s.foreground_kept) return s.foreground_strings[pc];
  made = colour_string(s, pc, true, variables);
  return made;
}

const std::string& background(const PaintSequences& s, int pc, TerminfoVariables& variables,
                              std::string& made) {
  if (s.background_kept) return s.background_strings[pc];
  made = colour_string(s, pc, false, variables);
  return made;
}

bool repeats_ascii_only(const char* term, const char* tmux, const char* sty) {
  const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  if (set(tmux) || set(sty)) return true;
  const std::string name = term ? term : "";
  return name.rfind("tmux", 0) == 0 || name.rfind("screen", 0) == 0;
}

}  // namespace qm
