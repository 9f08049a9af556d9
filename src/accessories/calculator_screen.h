// The calculator window of one opening: where it stands, its colours, the
// two screen images it holds, and the operations that draw the face and the
// fields, move the window and write the screen and printed tape.
#pragma once

#include <cstdint>

#include "accessories/calculator_state.h"

namespace qm {

class Console;

// The window's text attributes, chosen at every opening for the display.
struct CalculatorColours {
  uint8_t base = 0x3F;    // box, face, blank tape lines
  uint8_t memory = 0x31;  // memory marker, memories >= 0
  uint8_t number = 0x30;  // total and entry >= 0
  uint8_t minus = 0x3C;   // negative values, tape lines of "-"
  uint8_t plus = 0x30;    // tape lines of "+", "=" and L
  uint8_t divide = 0x3E;  // tape lines of "/"
  uint8_t times = 0x31;   // tape lines of "*"
};
CalculatorColours calculator_colours(bool colour_display);

// One opening of the calculator.
struct CalculatorWindow {
  Console& console;
  CalculatorState& calc;
  CalculatorColours colours;
  int left = 10;          // the window's left column L: 0, 5, ..., 35
  int background = 0;     // saved region under the window (0: none held)
  int image = 0;          // the window as last captured (0: none held)
  bool printing = false;  // the printer was ready at opening and no write has failed
};

// Saves what the window covers, draws the box, the face and every field.
void drawcalculator(CalculatorWindow& w);
// Keeps the window as it now shows, for moving it.
void capturecalculator(CalculatorWindow& w);
// Slides the window by `delta` columns (kept within 0 to 35): the screen
// under it comes back, the box with its shadow is drawn at the new place
// and the captured window put on it; the fields are not redrawn.
void movecalculator(CalculatorWindow& w, int delta);
// Frees both images without putting them back.
void release_calculator(CalculatorWindow& w);

void showentry(CalculatorWindow& w);
// The cursor on the entry field's last cell, where typed digits come in
// (the entry grows from the right), for a screen reader that follows it.
void entry_cursor(CalculatorWindow& w);
void showtotal(CalculatorWindow& w);
void showmemories(CalculatorWindow& w);
// Scrolls the screen tape and writes the last operand with `sign` ('+',
// '-', '/', '*', or 0 for none) in the line colour; prints it when the
// printed tape is on.
void writetapeline(CalculatorWindow& w, char sign);
// The pending-memory marker of memory n (1 to 4) on or off.
void markmemory(CalculatorWindow& w, int n);
void unmarkmemory(CalculatorWindow& w, int n);

// The help page, over the whole screen until a key or 20 seconds.
void calchelp(CalculatorWindow& w);
// Asks for the number of decimals on the window's prompt line; 0 to 6.
int askdecimals(CalculatorWindow& w);

}  // namespace qm
