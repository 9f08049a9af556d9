#include "platform/terminal/termpaint.h"

#include "platform/terminal/cp437.h"
#include "platform/terminal/termcaps.h"

namespace qm {

namespace {

constexpr uint16_t kLookAttrs = kLookBold | kLookBlink | kLookReverse | kLookUnderline;

uint16_t lookof(const PaintTables& t, Cell cell) {
  return static_cast<uint16_t>(t.look[cell.attr] | (t.linedrawing[cell.ch] ? kLookLineDrawing : 0));
}

// Cells [from, to) of one row, from the cursor on.
void paintspan(Painter& p, const PaintTables& t, const Cell* row, int from, int to) {
  int c = from;
  while (c < to) {
    const Cell cell = row[c];
    const uint16_t look = lookof(t, cell);
    int n = 1;
    while (c + n < to && row[c + n].ch == cell.ch && lookof(t, row[c + n]) == look) ++n;
    paintlook(p, look);
    paintglyphs(p, t.glyph[cell.ch].data(), t.glyphlength[cell.ch], n);
    c += n;
  }
}

// Rewriting a few unchanged cells beats a cursor move when they are short
// and need no change of look. `r` is the terminal row, `c` a screen column.
bool bridge(const Painter& p, const PaintTables& t, const Cell* row, int r, int c) {
  const int at = p.col - p.place.left;  // the cursor's screen column
  if (p.row != r || p.col < 0 || at < 0 || at >= c || c - at > 4) return false;
  int bytes = 0;
  for (int k = at; k < c; ++k) {
    if (lookof(t, row[k]) != p.look) return false;
    bytes += t.glyphlength[row[k].ch];
  }
  return bytes <= 4;
}

int utf8encode(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (cp >> 12));
  out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

// The terminal's own character for each letter of the VT100 line-drawing
// set it has (from acsc), 0: not there.
std::array<char, 128> linedrawingset() {
  std::array<char, 128> set{};
  if (!hascapability("smacs")) return set;
  const std::string acsc = capability("acsc");
  for (std::size_t k = 0; k + 1 < acsc.size(); k += 2) {
    const auto letter = static_cast<unsigned char>(acsc[k]);
    if (letter < 128) set[letter] = acsc[k + 1];
  }
  return set;
}

uint16_t lookfor(const CellLook& l) {
  uint16_t v = kLookPlain;
  if (l.colour) v = static_cast<uint16_t>(kLookColour | (l.fg & 15) | ((l.bg & 15) << 4));
  if (l.bold) v |= kLookBold;
  if (l.blink) v |= kLookBlink;
  if (l.reverse) v |= kLookReverse;
  if (l.underline) v |= kLookUnderline;
  return v;
}

}  // namespace

PaintTables painttables(bool utf8, ColourDepth depth) {
  PaintTables t;
  const std::array<char, 128> set = utf8 ? std::array<char, 128>{} : linedrawingset();
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    const char32_t cp = cp437unicode(byte);
    const Cp437Fallback fb = cp437fallback(byte);
    char* glyph = t.glyph[byte].data();
    int length = 1;
    // Every glyph of the code page is one cell wide.
    if (utf8) {
      length = utf8encode(cp, glyph);
    } else if (fb.linedrawing && set[static_cast<unsigned char>(fb.linedrawing)]) {
      glyph[0] = set[static_cast<unsigned char>(fb.linedrawing)];
      t.linedrawing[byte] = true;
    } else {
      glyph[0] = fb.ascii;
    }
    t.glyphlength[byte] = static_cast<uint8_t>(length);
    t.look[byte] = lookfor(celllook(byte, depth));
  }
  return t;
}

uint16_t borderlook(uint8_t border, ColourDepth depth) {
  if (depth == ColourDepth::Mono) return kLookPlain;
  const int b = depth == ColourDepth::Ansi8 ? (border & 7) : (border & 15);
  return static_cast<uint16_t>(kLookColour | b | (b << 4));
}

namespace {

// The strings that set each mix of bold, blink, reverse, underline and the
// line-drawing set at once, and the one that sets none.
void loadattributes(PaintCaps& c) {
  const bool sgr = hascapability("sgr");
  const std::string sgr0 = capability("sgr0");
  for (int k = 0; k < 32; ++k) {
    const int bold = k & 1, blink = (k >> 1) & 1, reverse = (k >> 2) & 1;
    const int underline = (k >> 3) & 1, acs = (k >> 4) & 1;
    if (sgr) {
      c.attrs[k] = capabilitywith("sgr", 0, underline, reverse, blink, 0, bold, 0, 0, acs);
    } else {
      std::string& s = c.attrs[k];
      s = sgr0;
      if (bold) s += capability("bold");
      if (blink) s += capability("blink");
      if (reverse) s += capability("rev");
      if (underline) s += capability("smul");
      // sgr0 need not leave the line-drawing set: say so where it is off.
      s += capability(acs ? "smacs" : "rmacs");
    }
  }
  c.plain = sgr0.empty() ? c.attrs[0] : sgr0;
  if (!sgr0.empty()) c.plain += capability("rmacs");
}

// The colour strings of the 16 PC colours, and the looks a coloured cell
// cannot have.
void loadcolours(PaintCaps& c, ColourDepth depth) {
  c.plain = capability("op") + c.plain;
  const bool ansi = hascapability("setaf") && hascapability("setab");
  for (int pc = 0; pc < 16; ++pc) {
    if (ansi) {
      c.fg[pc] = capabilitywith("setaf", terminalcolour(pc, depth));
      c.bg[pc] = capabilitywith("setab", terminalcolour(pc, depth));
    } else {
      // The older capabilities number the colours in PC order.
      const int n = depth == ColourDepth::Ansi8 ? (pc & 7) : pc;
      c.fg[pc] = capabilitywith("setf", n);
      c.bg[pc] = capabilitywith("setb", n);
    }
  }
  const int ncv = numbercapability("ncv");
  if (ncv > 0) {
    if (ncv & 2) c.ncv |= kLookUnderline;
    if (ncv & 4) c.ncv |= kLookReverse;
    if (ncv & 8) c.ncv |= kLookBlink;
    if (ncv & 32) c.ncv |= kLookBold;
  }
}

// Clearing, the line-drawing set, wrapping, the cursor, the bell, and how
// the terminal moves right, repeats and wraps at the margin.
void loadcontrols(PaintCaps& c) {
  c.clear = capability("clear");
  c.el = capability("el");
  c.ed = capability("ed");
  c.smacs = capability("smacs");
  c.rmacs = capability("rmacs");
  c.rmam = capability("rmam");
  c.smam = capability("smam");
  c.enacs = capability("enacs");
  c.civis = capability("civis");
  c.cnorm = capability("cnorm");
  c.cvvis = capability("cvvis");
  c.bell = hascapability("bel") ? capability("bel") : capability("flash");
  c.cufansi = capabilitywith("cuf", 7) == "\033[7C";
  const std::string rep = capabilitywith("rep", 'x', 7);
  if (rep == "x\033[6b")
    c.rep = kRepAnsi;
  else if (!rep.empty())
    c.rep = kRepOther;
  c.am = flagcapability("am");
  c.xenl = flagcapability("xenl");
  c.bce = flagcapability("bce");
  c.msgr = flagcapability("msgr");
}

}  // namespace

PaintCaps loadpaintcaps(ColourDepth depth) {
  PaintCaps c;
  loadattributes(c);
  if (depth != ColourDepth::Mono) loadcolours(c, depth);
  loadcontrols(c);
  return c;
}

void paintmove(Painter& p, int row, int col) {
  if (p.row == row && p.col == col) return;
  const PaintCaps& caps = *p.caps;
  if (p.look >= 0 && (p.look & kLookLineDrawing)) {
    if (caps.rmacs.empty()) {
      p.out += caps.plain;
      p.look = kLookPlain;
    } else {
      p.out += caps.rmacs;
      p.look &= ~kLookLineDrawing;
    }
  }
  if (!caps.msgr && p.look >= 0 && (p.look & kLookAttrs)) {
    p.out += caps.plain;
    p.look = kLookPlain;
  }
  if (caps.cufansi && p.row == row && p.col >= 0 && col > p.col) {
    p.out += "\033[";
    appendnumber(p.out, col - p.col);
    p.out += 'C';
  } else {
    p.out += cursorto(row, col);
  }
  p.row = row;
  p.col = col;
}

void paintlook(Painter& p, uint16_t look) {
  const PaintCaps& caps = *p.caps;
  if (look & kLookColour) look = static_cast<uint16_t>(look & ~caps.ncv);
  if (p.look == look) return;
  const bool colour = (look & kLookColour) != 0;
  const int was = p.look;
  constexpr int kSgrBits = kLookAttrs | kLookColour;
  if (was < 0 || ((was ^ look) & kLookAttrs) || ((was & kLookColour) && !colour)) {
    p.out += caps.attrs[(look >> 9) & 31];
    if (colour) {
      p.out += caps.fg[look & 15];
      p.out += caps.bg[(look >> 4) & 15];
    }
  } else {
    if ((was ^ look) & kLookLineDrawing) p.out += (look & kLookLineDrawing) ? caps.smacs : caps.rmacs;
    if (colour) {
      const bool fresh = ((was ^ look) & kSgrBits) != 0;
      if (fresh || ((was ^ look) & 0x0F)) p.out += caps.fg[look & 15];
      if (fresh || ((was ^ look) & 0xF0)) p.out += caps.bg[(look >> 4) & 15];
    }
  }
  p.look = look;
}

void paintglyphs(Painter& p, const char* glyph, int length, int n) {
  const PaintCaps& caps = *p.caps;
  if (n <= 0 || p.row < 0 || p.col < 0) return;
  // Writing the bottom-right cell scrolls a terminal that wraps at once.
  bool margins = false;
  if (p.row == p.lines - 1 && p.col + n >= p.cols && caps.am && !caps.xenl) {
    if (!caps.rmam.empty() && !caps.smam.empty()) {
      p.out += caps.rmam;
      margins = true;
    } else {
      --n;
    }
  }
  const auto len = static_cast<std::size_t>(length);
  bool repeated = false;
  // Repeats of single-byte characters only: some terminals that repeat
  // repeat nothing else.
  if (n >= 3 && caps.rep != kRepNone && length == 1 && static_cast<unsigned char>(glyph[0]) < 0x80) {
    std::string rep;
    if (caps.rep == kRepAnsi) {
      rep.assign(glyph, len);
      rep += "\033[";
      appendnumber(rep, n - 1);
      rep += 'b';
    } else {
      rep = capabilitywith("rep", glyph[0], n);
    }
    if (rep.size() < len * static_cast<std::size_t>(n)) {
      p.out += rep;
      repeated = true;
    }
  }
  if (!repeated)
    for (int k = 0; k < n; ++k) p.out.append(glyph, len);
  p.col += n;
  if (margins) p.out += caps.smam;
  // At the last column the cursor waits to wrap: where it goes next
  // differs between terminals.
  if (p.col >= p.cols) p.row = p.col = -1;
}

void paintclear(Painter& p) {
  const PaintCaps& caps = *p.caps;
  p.out += caps.plain;
  p.look = kLookPlain;
  if (!caps.clear.empty()) {
    p.out += caps.clear;  // which homes the cursor too
    p.row = p.col = 0;
  } else if (!caps.ed.empty()) {
    paintmove(p, 0, 0);
    p.out += caps.ed;
  } else {
    for (int r = 0; r < p.lines; ++r) {
      paintmove(p, r, 0);
      if (!caps.el.empty())
        p.out += caps.el;
      else
        paintglyphs(p, " ", 1, p.cols);
    }
  }
}

bool paintcells(Painter& p, const PaintTables& t, const Cell* model, const Cell* drawn) {
  bool changed = false;
  const int left = p.place.left;
  for (int r = 0; r < kRows; ++r) {
    const int tr = terminalrow(p.place, r);
    if (tr < 0) continue;
    const Cell* row = model + r * kCols;
    const Cell* was = drawn ? drawn + r * kCols : nullptr;
    int c = 0;
    while (c < kCols) {
      if (was && row[c] == was[c]) {
        ++c;
        continue;
      }
      int end = c + 1;
      while (end < kCols && !(was && row[end] == was[end])) ++end;
      if (bridge(p, t, row, tr, c))
        paintspan(p, t, row, p.col - left, c);
      else
        paintmove(p, tr, left + c);
      paintspan(p, t, row, c, end);
      changed = true;
      c = end;
    }
  }
  return changed;
}

namespace {

// Cells [from, to) of terminal row `r` in `look`; erasing to the end of the
// line where that fills with the look.
void borderspan(Painter& p, uint16_t look, bool erase, int r, int from, int to) {
  if (from >= to) return;
  paintmove(p, r, from);
  paintlook(p, look);
  if (erase && to == p.cols && !p.caps->el.empty())
    p.out += p.caps->el;
  else
    paintglyphs(p, " ", 1, to - from);
}

}  // namespace

void paintborder(Painter& p, uint16_t look) {
  const PaintCaps& caps = *p.caps;
  const int top = p.place.top, left = p.place.left;
  const int bottom = top + shownrows(p.place);  // first terminal row below the screen
  const int right = left + kCols;
  if (top == 0 && left == 0 && p.lines <= bottom && p.cols <= right) return;
  // Erasing fills with the current background only where the terminal
  // says so; the default look erases anywhere.
  const bool erase = caps.bce || look == kLookPlain;
  for (int r = 0; r < top && r < p.lines; ++r) borderspan(p, look, erase, r, 0, p.cols);
  for (int r = top; r < bottom && r < p.lines; ++r) {
    borderspan(p, look, erase, r, 0, left);
    borderspan(p, look, erase, r, right, p.cols);
  }
  if (p.lines <= bottom) return;
  if (erase && !caps.ed.empty()) {
    paintmove(p, bottom, 0);
    paintlook(p, look);
    p.out += caps.ed;
    return;
  }
  for (int r = bottom; r < p.lines; ++r) borderspan(p, look, erase, r, 0, p.cols);
}

}  // namespace qm
