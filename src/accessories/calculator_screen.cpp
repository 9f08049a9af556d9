#include "accessories/calculator_screen.h"

#include <array>
#include <string>

#include "console/console.h"
#include "values/numbers.h"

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
    const std::string left_top = " \xDA" + run(15, '\xC4') + "\xBF";
    const std::string left_side = " \xB3" + run(15, ' ') + "\xB3";
    const std::string left_end = " \xC0" + run(15, '\xC4') + "\xD9";
    const std::string right_top = "\xDA" + run(15, '\xC4') + "\xBF ";
    const std::string right_side = "\xB3" + run(15, ' ') + "\xB3 ";
    const std::string right_join = "\xC3" + run(15, '\xC4') + "\xB4 ";
    const std::string right_end = "\xC0" + run(15, '\xC4') + "\xD9 ";
    // A line of the key list, in the 18 cells right of the left boxes.
    auto key_text = [](const std::string& text) {
      return text + run(18 - static_cast<int>(text.size()), ' ');
    };
    return std::array<std::string, 21>{
        "\xC9" + run(40, '\xCD') + "\xBB",
        bar + left_top + "    " + right_top + bar,
        bar + left_side + " F1 " + right_side + bar,
        bar + left_side + "    " + right_join + bar,
        bar + left_side + " F2 " + right_side + bar,
        bar + left_side + "    " + right_join + bar,
        bar + left_side + " F3 " + right_side + bar,
        bar + left_side + "    " + right_join + bar,
        bar + left_side + " F4 " + right_side + bar,
        bar + left_side + "    " + right_end + bar,
        bar + left_side + "    " + right_top + bar,
        bar + left_side + "    " + right_side + bar,
        bar + left_side + "    " + right_end + bar,
        bar + left_side + "    " + key_text("P = Print Tape") + bar,
        bar + left_end + "    " + key_text("<ESC> = Return") + bar,
        bar + left_top + "    " + key_text("L = All Clear") + bar,
        bar + left_side + "    " + key_text("D = Decimals") + bar,
        bar + left_end + "    " + key_text("C = Clear Entry") + bar,
        bar + run(40, ' ') + bar,
        bar + " H = Help   <- =  Left -> = Right       " + bar,
        "\xC8" + run(40, '\xCD') + "\xBC",
    };
  }();
  return rows;
}

// What the window covers: the box with its shadow.
Rectangle box_rectangle(int left) { return Rectangle{1, left, 22, left + 42}; }
// The captured window: the frame and its inside, without the shadow, which
// is drawn afresh wherever the window goes.
Rectangle image_rectangle(int left) { return Rectangle{1, left, 21, left + 41}; }

void draw_box(CalculatorWindow& w) {
  w.console.screen.box(box_rectangle(w.left), kDoubleFrame, " ", w.colours.base, w.colours.base,
                       kShadowRight | kShadowBottom);
}

// Writes `text` at row, column in `attribute`, leaving the current colour as it was.
void put(Screen& s, int row, int col, const std::string& text, uint8_t attribute) {
  const uint8_t standard = s.standard;
  s.standard = attribute;
  s.write_at(row, col, text);
  s.standard = standard;
}

void marker(CalculatorWindow& w, int n, const char* glyph) {
  put(w.console.screen, 2 * n + 1, w.left + kMarker, glyph, w.colours.memory);
}

}  // namespace

CalculatorColours calculator_colours(bool colour_display) {
  if (colour_display) return CalculatorColours{};
  return CalculatorColours{0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
}

void drawcalculator(CalculatorWindow& w) {
  Screen& s = w.console.screen;
  if (w.background != 0) s.free_region(w.background);
  w.background = s.save_region(box_rectangle(w.left));
  const uint8_t base = w.colours.base;
  draw_box(w);
  const std::array<std::string, 21>& rows = face();
  for (std::size_t i = 0; i < rows.size(); ++i)
    put(s, 1 + static_cast<int>(i), w.left, rows[i], base);
  showentry(w);
  showtotal(w);
  showmemories(w);
}

void capturecalculator(CalculatorWindow& w) {
  Screen& s = w.console.screen;
  if (w.image != 0) s.free_region(w.image);
  w.image = s.save_region(image_rectangle(w.left));
}

void movecalculator(CalculatorWindow& w, int delta) {
  Screen& s = w.console.screen;
  w.left += delta;
  if (delta > 0 && w.left > 35) w.left = 35;
  if (delta < 0 && w.left < 1) w.left = 0;
  s.restore_region(w.background);
  w.background = s.save_region(box_rectangle(w.left));
  draw_box(w);
  s.move_region(w.image, image_rectangle(w.left));
  w.image = s.save_region(image_rectangle(w.left));
}

void release_calculator(CalculatorWindow& w) {
  Screen& s = w.console.screen;
  if (w.background != 0) s.free_region(w.background);
  if (w.image != 0) s.free_region(w.image);
  w.background = w.image = 0;
}

void showmemories(CalculatorWindow& w) {
  Screen& s = w.console.screen;
  const CalculatorState& c = w.calc;
  for (int n = 1; n <= 4; ++n) {
    const double m = c.memory[static_cast<std::size_t>(n - 1)];
    s.position(2 * n + 1, w.left + kRightField);
    s.write(field_text(m, c.width, c.decimals), kFieldWidth);
    s.recolour(2 * n + 1, w.left + kRightField, m >= 0 ? w.colours.memory : w.colours.minus,
               kFieldWidth);
  }
}

void showtotal(CalculatorWindow& w) {
  Screen& s = w.console.screen;
  const CalculatorState& c = w.calc;
  s.position(kTotalRow, w.left + kLeftField);
  s.write(field_text(c.total, c.width, c.decimals), kFieldWidth);
  s.recolour(kTotalRow, w.left + kLeftField, c.total >= 0 ? w.colours.number : w.colours.minus,
             kFieldWidth);
}

void showentry(CalculatorWindow& w) {
  Screen& s = w.console.screen;
  const CalculatorState& c = w.calc;
  // An empty entry text writes nothing: the field keeps showing the number
  // the last operator used.
  s.write_at(kEntryRow, w.left + kRightField, c.entry_text);
  s.recolour(kEntryRow, w.left + kRightField, c.entry >= 0 ? w.colours.number : w.colours.minus,
             kFieldWidth);
}

void entry_cursor(CalculatorWindow& w) {
  w.console.screen.position(kEntryRow, w.left + kRightField + kFieldWidth - 1);
}

void writetapeline(CalculatorWindow& w, char sign) {
  Screen& s = w.console.screen;
  CalculatorState& c = w.calc;
  const int col = w.left + kLeftField;
  s.scroll_up(Rectangle{kTapeTop, col, kTapeBottom, col + kFieldWidth - 1}, 1, w.colours.base);
  const std::string number = field_text(c.last_operand, c.width, c.decimals);
  std::string line = number;
  // The sign stands in the first cell, blank unless the number fills it.
  if (sign != 0) line[0] = sign;
  s.write_at(kTapeBottom, col, line);
  s.recolour(kTapeBottom, col, c.line_colour, kFieldWidth);

  if (c.print_tape && c.printer_ready && w.printing) {
    // On paper the sign follows the number. A failed write ends printing
    // for this opening.
    std::string paper = "\r\n" + number;
    if (sign != 0) paper += sign;
    if (!w.console.printer_write(paper)) w.printing = false;
  }
}

void markmemory(CalculatorWindow& w, int n) { marker(w, n, "\x04"); }

void unmarkmemory(CalculatorWindow& w, int n) { marker(w, n, " "); }

}  // namespace qm
