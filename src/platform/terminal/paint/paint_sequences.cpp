#include "platform/terminal/paint/paint_sequences.h"

#include <cstdlib>
#include <utility>

namespace qm {

namespace {

// The entry's sgr for the mix of attributes `k` (look bits 9-13).
std::string sgrattributes(TerminalCaps& t, int k) {
  const int bold = k & 1, blink = (k >> 1) & 1, reverse = (k >> 2) & 1;
  const int underline = (k >> 3) & 1, acs = (k >> 4) & 1;
  return t.capabilitywith("sgr", 0, underline, reverse, blink, 0, bold, 0, 0, acs);
}

// The strings that set each mix of bold, blink, reverse, underline and the
// line-drawing set at once (through sgr: the one that sets none now, the
// rest on first use), and the one that sets none.
void loadattributes(PaintCaps& c) {
  TerminalCaps& t = *c.terminal;
  const bool sgr = t.hascapability("sgr");
  const std::string sgr0 = t.capability("sgr0");
  if (sgr) {
    c.attrs[0] = sgrattributes(t, 0);
    c.attrsmade = 1;
  }
  for (int k = 0; k < 32 && !sgr; ++k) {
    const int bold = k & 1, blink = (k >> 1) & 1, reverse = (k >> 2) & 1;
    const int underline = (k >> 3) & 1, acs = (k >> 4) & 1;
    std::string& s = c.attrs[k];
    s = sgr0;
    if (bold) s += t.capability("bold");
    if (blink) s += t.capability("blink");
    if (reverse) s += t.capability("rev");
    if (underline) s += t.capability("smul");
    // sgr0 need not leave the line-drawing set: say so where it is off.
    s += t.capability(acs ? "smacs" : "rmacs");
  }
  c.plain = sgr0.empty() ? c.attrs[0] : sgr0;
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

std::string knowncolour(int form, int n, bool foreground) {
  std::string s = "\033[";
  if (form == kColourForm8 || n < 8) {
    s += foreground ? '3' : '4';
  } else if (n < 16) {
    s += foreground ? "9" : "10";
    n -= 8;
  } else {
    s += foreground ? "38;5;" : "48;5;";
  }
  appendnumber(s, n);
  s += 'm';
  return s;
}

// The string of PC colour `pc` as foreground or background, from the
// caps' terminal.
std::string colourstring(const PaintCaps& c, int pc, bool foreground) {
  const ColourDepth depth = c.depth;
  if (c.colourform != kColourFormEntry)
    return knowncolour(c.colourform, terminalcolour(pc, depth), foreground);
  TerminalCaps& t = *c.terminal;
  if (t.hascapability("setaf") && t.hascapability("setab"))
    return t.capabilitywith(foreground ? "setaf" : "setab", terminalcolour(pc, depth));
  // The older capabilities number the colours in PC order.
  const int n = depth == ColourDepth::Ansi8 ? (pc & 7) : pc;
  return t.capabilitywith(foreground ? "setf" : "setb", n);
}

const std::string& madecolour(const PaintCaps& c, int pc, bool foreground) {
  uint32_t& made = foreground ? c.fgmade : c.bgmade;
  std::string& s = (foreground ? c.fg : c.bg)[pc];
  const uint32_t bit = uint32_t{1} << pc;
  if ((made & bit) == 0) {
    s = colourstring(c, pc, foreground);
    made |= bit;
  }
  return s;
}

// The colours (their strings on first use), and the looks a coloured cell
// cannot have.
void loadcolours(PaintCaps& c, ColourDepth depth) {
  TerminalCaps& t = *c.terminal;
  c.plain = t.capability("op") + c.plain;
  c.depth = depth;
  const std::string setaf = t.capability("setaf"), setab = t.capability("setab");
  if (setaf == kSetafIndexed && setab == kSetabIndexed) c.colourform = kColourFormIndexed;
  else if (setaf == kSetaf8 && setab == kSetab8) c.colourform = kColourForm8;
  c.fgmade = 0;
  c.bgmade = 0;
  const int ncv = t.numbercapability("ncv");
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
void loadcontrols(PaintCaps& c) {
  TerminalCaps& t = *c.terminal;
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
  c.bell = t.hascapability("bel") ? t.capability("bel") : t.capability("flash");
  c.cufansi = t.capabilitywith("cuf", 7) == "\033[7C";
  c.cubansi = t.capabilitywith("cub", 7) == "\033[7D";
  c.hpaansi = t.capabilitywith("hpa", 7) == "\033[8G";
  c.ichansi = t.capabilitywith("ich", 3) == "\033[3@";
  c.dchansi = t.capabilitywith("dch", 3) == "\033[3P";
  c.bs = t.capability("cub1") == "\b";
  c.cr = t.capability("cr") == "\r";
  c.nl = t.capability("cud1") == "\n";
  const std::string rep = t.capabilitywith("rep", 'x', 7);
  if (rep == "x\033[6b") c.rep = kRepAnsi;
  else if (!rep.empty()) c.rep = kRepOther;
  c.am = t.flagcapability("am");
  c.xenl = t.flagcapability("xenl");
  c.bce = t.flagcapability("bce");
  c.msgr = t.flagcapability("msgr");
  c.decsc = t.capability("sc") == "\0337" && t.capability("rc") == "\0338";
}

}  // namespace

PaintCaps loadpaintcaps(std::shared_ptr<TerminalCaps> terminal, ColourDepth depth) {
  PaintCaps c;
  c.terminal = std::move(terminal);
  loadattributes(c);
  if (depth != ColourDepth::Mono) loadcolours(c, depth);
  loadcontrols(c);
  c.repascii = repeatsasciionly(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"));
  return c;
}

const std::string& attributes(const PaintCaps& c, int k) {
  const uint32_t bit = uint32_t{1} << k;
  if ((c.attrsmade & bit) == 0) {
    c.attrs[k] = sgrattributes(*c.terminal, k);
    c.attrsmade |= bit;
  }
  return c.attrs[k];
}

const std::string& foreground(const PaintCaps& c, int pc) { return madecolour(c, pc, true); }

const std::string& background(const PaintCaps& c, int pc) { return madecolour(c, pc, false); }

bool repeatsasciionly(const char* term, const char* tmux, const char* sty) {
  const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  if (set(tmux) || set(sty)) return true;
  const std::string name = term ? term : "";
  return name.rfind("tmux", 0) == 0 || name.rfind("screen", 0) == 0;
}

}  // namespace qm
