#include "accessories/calculator_screen.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/numbers.h"

namespace qm {

namespace {

constexpr int kFieldWidth = 15;
constexpr int kTapeTop = 3, kTapeBottom = 14;
constexpr int kEntryRow = 12, kTotalRow = 17;
constexpr int kLeftField = 3;    // tape and total, from L
constexpr int kRightField = 24;  // memories and entry, from L
constexpr int kMarker = 40;      // pending-memory marker, from L

std::string run(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// The face, rows 1 to 21, 42 cells each, in code page 437 line drawing:
// the left boxes (tape, total) with the blank before them, and the right
// ones (memories, entry) with the marker cell. Built the first time the
// calculator opens, not at every start of the shell.
const std::array<std::string, 21>& face() {
  static const std::array<std::string, 21> rows = [] {
    const std::string bar = "\xBA";
    const std::string lefttop = " \xDA" + run(15, '\xC4') + "\xBF";
    const std::string leftside = " \xB3" + run(15, ' ') + "\xB3";
    const std::string leftend = " \xC0" + run(15, '\xC4') + "\xD9";
    const std::string righttop = "\xDA" + run(15, '\xC4') + "\xBF ";
    const std::string rightside = "\xB3" + run(15, ' ') + "\xB3 ";
    const std::string rightjoin = "\xC3" + run(15, '\xC4') + "\xB4 ";
    const std::string rightend = "\xC0" + run(15, '\xC4') + "\xD9 ";
    // A line of the key list, in the 18 cells right of the left boxes.
    auto keytext = [](const std::string& text) {
      return text + run(18 - static_cast<int>(text.size()), ' ');
    };
    return std::array<std::string, 21>{
        "\xC9" + run(40, '\xCD') + "\xBB",
        bar + lefttop + "    " + righttop + bar,
        bar + leftside + " F1 " + rightside + bar,
        bar + leftside + "    " + rightjoin + bar,
        bar + leftside + " F2 " + rightside + bar,
        bar + leftside + "    " + rightjoin + bar,
        bar + leftside + " F3 " + rightside + bar,
        bar + leftside + "    " + rightjoin + bar,
        bar + leftside + " F4 " + rightside + bar,
        bar + leftside + "    " + rightend + bar,
        bar + leftside + "    " + righttop + bar,
        bar + leftside + "    " + rightside + bar,
        bar + leftside + "    " + rightend + bar,
        bar + leftside + "    " + keytext("P = Print Tape") + bar,
        bar + leftend + "    " + keytext("<ESC> = Return") + bar,
        bar + lefttop + "    " + keytext("L = All Clear") + bar,
        bar + leftside + "    " + keytext("D = Decimals") + bar,
        bar + leftend + "    " + keytext("C = Clear Entry") + bar,
        bar + run(40, ' ') + bar,
        bar + " H = Help   <- =  Left -> = Right       " + bar,
        "\xC8" + run(40, '\xCD') + "\xBC",
    };
  }();
  return rows;
}

// What the window covers: the box with its shadow.
Rect boxrect(int left) { return Rect{1, left, 22, left + 42}; }
// The captured window: the frame and its inside, without the shadow, which
// is drawn afresh wherever the window goes.
Rect imagerect(int left) { return Rect{1, left, 21, left + 41}; }

void drawbox(CalcWindow& w) {
  w.console.screen.box(boxrect(w.left), kDoubleFrame, " ", w.colours.base, w.colours.base,
                       kShadowRight | kShadowBottom);
}

// Writes `text` at row, column in `attr`, leaving the current colour as it was.
void put(Screen& s, int row, int col, const std::string& text, uint8_t attr) {
  const uint8_t standard = s.standard;
  s.standard = attr;
  s.writeat(row, col, text);
  s.standard = standard;
}

void marker(CalcWindow& w, int n, const char* glyph) {
  put(w.console.screen, 2 * n + 1, w.left + kMarker, glyph, w.colours.memory);
}

}  // namespace

CalcColours calccolours(bool colourdisplay) {
  if (colourdisplay) return CalcColours{};
  return CalcColours{0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
}

void drawcalculator(CalcWindow& w) {
  Screen& s = w.console.screen;
  if (w.background != 0) s.freeregion(w.background);
  w.background = s.saveregion(boxrect(w.left));
  const uint8_t base = w.colours.base;
  drawbox(w);
  const std::array<std::string, 21>& rows = face();
  for (std::size_t i = 0; i < rows.size(); ++i)
    put(s, 1 + static_cast<int>(i), w.left, rows[i], base);
  showentry(w);
  showtotal(w);
  showmemories(w);
}

void capturecalculator(CalcWindow& w) {
  Screen& s = w.console.screen;
  if (w.image != 0) s.freeregion(w.image);
  w.image = s.saveregion(imagerect(w.left));
}

void movecalculator(CalcWindow& w, int delta) {
  Screen& s = w.console.screen;
  w.left += delta;
  if (delta > 0 && w.left > 35) w.left = 35;
  if (delta < 0 && w.left < 1) w.left = 0;
  s.restoreregion(w.background);
  w.background = s.saveregion(boxrect(w.left));
  drawbox(w);
  s.moveregion(w.image, imagerect(w.left));
  w.image = s.saveregion(imagerect(w.left));
}

void releasecalculator(CalcWindow& w) {
  Screen& s = w.console.screen;
  if (w.background != 0) s.freeregion(w.background);
  if (w.image != 0) s.freeregion(w.image);
  w.background = w.image = 0;
}

void showmemories(CalcWindow& w) {
  Screen& s = w.console.screen;
  const CalcState& c = w.calc;
  for (int n = 1; n <= 4; ++n) {
    const double m = c.memory[static_cast<std::size_t>(n - 1)];
    s.position(2 * n + 1, w.left + kRightField);
    s.write(fieldtext(m, c.width, c.decimals), kFieldWidth);
    s.recolour(2 * n + 1, w.left + kRightField, m >= 0 ? w.colours.memory : w.colours.minus,
               kFieldWidth);
  }
}

void showtotal(CalcWindow& w) {
  Screen& s = w.console.screen;
  const CalcState& c = w.calc;
  s.position(kTotalRow, w.left + kLeftField);
  s.write(fieldtext(c.total, c.width, c.decimals), kFieldWidth);
  s.recolour(kTotalRow, w.left + kLeftField, c.total >= 0 ? w.colours.number : w.colours.minus,
             kFieldWidth);
}

void showentry(CalcWindow& w) {
  Screen& s = w.console.screen;
  const CalcState& c = w.calc;
  // An empty entry text writes nothing: the field keeps showing the number
  // the last operator used.
  s.writeat(kEntryRow, w.left + kRightField, c.entrytext);
  s.recolour(kEntryRow, w.left + kRightField, c.entry >= 0 ? w.colours.number : w.colours.minus,
             kFieldWidth);
}

void entrycursor(CalcWindow& w) {
  w.console.screen.position(kEntryRow, w.left + kRightField + kFieldWidth - 1);
}

void writetapeline(CalcWindow& w, char sign) {
  Screen& s = w.console.screen;
  CalcState& c = w.calc;
  const int col = w.left + kLeftField;
  s.scrollup(Rect{kTapeTop, col, kTapeBottom, col + kFieldWidth - 1}, 1, w.colours.base);
  const std::string number = fieldtext(c.lastoperand, c.width, c.decimals);
  std::string line = number;
  // The sign stands in the first cell, blank unless the number fills it.
  if (sign != 0) line[0] = sign;
  s.writeat(kTapeBottom, col, line);
  s.recolour(kTapeBottom, col, c.linecolour, kFieldWidth);

  if (c.printtape && c.printerready && w.printing) {
    // On paper the sign follows the number. A failed write ends printing
    // for this opening.
    std::string paper = "\r\n" + number;
    if (sign != 0) paper += sign;
    if (!w.console.printerwrite(paper)) w.printing = false;
  }
}

void markmemory(CalcWindow& w, int n) { marker(w, n, "\x04"); }

void unmarkmemory(CalcWindow& w, int n) { marker(w, n, " "); }

}  // namespace qm
