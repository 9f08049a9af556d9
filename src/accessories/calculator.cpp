#include "accessories/calculator.h"

#include <string>

#include "accessories/calculator_engine.h"
#include "accessories/calculator_screen.h"
#include "accessories/calculator_state.h"
#include "console/console.h"
#include "console/numbers.h"
#include "console/text.h"
#include "core/run_state.h"

namespace qm {

void calculator(Console& console, CalcState& calc, double& result) {
  Screen& s = console.screen;
  const bool cursorshown = s.cursorvisible;
  const int whole = s.saveregion(kWholeScreen);
  const uint8_t standard = s.standard, enhanced = s.enhanced;
  const int row = s.cursorrow, col = s.cursorcol;

  CalcWindow w{console, calc, calccolours(console.colourdisplay())};
  w.left = 10;
  s.standard = w.colours.base;
  console.cursoroff();
  // A printer that is not ready now prints nothing during this opening.
  w.printing = console.printerready();
  if (w.printing) calc.printerready = true;

  calculatorloop(w);

  s.cursorvisible = cursorshown;
  s.position(row, col);
  s.standard = standard;
  s.enhanced = enhanced;
  s.restoreregion(whole);
  releasecalculator(w);

  if (calc.paste) {
    // A total too large for its text shows as asterisks: the keyboard
    // buffer is emptied all the same and nothing is typed.
    const std::string t = trim(valuetext(calc.total, calc.width, calc.decimals));
    console.typeahead(t.find('*') == std::string::npos ? t : std::string());
  } else {
    result = calc.total;
  }
}

CalcState& calcstate(RunState& run) {
  if (!run.calc) run.calc = CalcStateHandle(new CalcState{}, [](CalcState* calc) { delete calc; });
  return *run.calc;
}

}  // namespace qm
