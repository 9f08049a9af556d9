#include "accessories/calculator.h"

#include <string>

#include "accessories/calculator_engine.h"
#include "accessories/calculator_screen.h"
#include "accessories/calculator_state.h"
#include "console/console.h"
#include "core/run_state.h"
#include "text/text.h"
#include "values/numbers.h"

namespace qm {

void calculator(Console& console, CalculatorState& calc, double& result) {
  Screen& s = console.screen;
  const bool cursor_shown = s.cursor_visible;
  const int whole = s.save_region(kWholeScreen);
  const uint8_t standard = s.standard, enhanced = s.enhanced;
  const int row = s.cursor_row, col = s.cursor_column;

  CalculatorWindow w{console, calc, calculator_colours(console.colour_display())};
  w.left = 10;
  s.standard = w.colours.base;
  console.cursor_off();
  // A printer that is not ready now prints nothing during this opening.
  w.printing = console.printer_ready();
  if (w.printing) calc.printer_ready = true;

  calculatorloop(w);

  s.cursor_visible = cursor_shown;
  s.position(row, col);
  s.standard = standard;
  s.enhanced = enhanced;
  s.restore_region(whole);
  release_calculator(w);

  if (calc.paste) {
    // A total too large for its text shows as asterisks: the keyboard
    // buffer is emptied all the same and nothing is typed.
    const std::string t = trim(value_text(calc.total, calc.width, calc.decimals));
    console.type_ahead(t.find('*') == std::string::npos ? t : std::string());
  } else {
    result = calc.total;
  }
}

CalculatorState& calculator_state(RunState& run) {
  if (!run.calc)
    run.calc =
        CalculatorStateHandle(new CalculatorState{}, [](CalculatorState* calc) { delete calc; });
  return *run.calc;
}

}  // namespace qm
