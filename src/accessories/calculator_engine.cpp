#include "accessories/calculator_engine.h"

#include <string>

#include "console/console.h"
#include "text/text.h"
#include "values/numbers.h"

namespace qm {

namespace {

constexpr std::size_t kEntryWidth = 15;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

bool is_in(char c, const char* set) {
  for (; *set != 0; ++set)
    if (*set == c) return true;
  return false;
}

// Typing a digit or the point; false when it is refused.
bool type_digit(CalculatorState& calc, char c) {
  const std::string t = trim(calc.entry_text);
  calc.entry_text = t;
  const std::size_t point = t.find('.');
  bool refuse = t.size() >= kEntryWidth || (c == '.' && point != std::string::npos);
  // With D digits after its point the entry is full; with D = 0 a point may
  // still be typed, but no digit after it.
  const auto d = static_cast<std::size_t>(calc.decimals);
  if (point != std::string::npos && t.size() - (point + 1) == d) refuse = true;
  if (refuse) {
    rebuild_entry(calc);
    return false;
  }
  calc.entry = text_number(t + c);
  calc.entry_text = blanks(kEntryWidth - 1 - t.size()) + t + c;
  return true;
}

// An operator key: the entry applied to the total, with its tape colour.
void operate(CalculatorState& calc, CalculatorKey& k, double total, uint8_t colour) {
  calc.entry_text.clear();
  calc.total = total;
  calc.last_operand = calc.entry;
  calc.line_colour = colour;
  k.tape_due = true;
}

}  // namespace

CalculatorKey classify_key(uint16_t code) {
  CalculatorKey k;
  if (code >= 0x8000) return k;
  const char c = static_cast<char>(code & 0xFF);
  k.c = c;
  if (is_in(c, "Vv")) k.paste = true;
  else if (is_in(c, "pP")) k.print_tape = true;
  else if (is_in(c, "cC")) k.clear = true;
  else if (is_in(c, "Hh")) k.help = true;
  else if (is_in(c, "Ii")) k.insert = true;
  else if (is_in(c, "Rr")) k.recall = true;
  else if (is_in(c, "Dd")) k.decimals = true;
  else if (is_in(c, "lL")) k.all_clear = true;
  else if (c == '+') k.plus = true;
  else if (c == '-') k.minus = true;
  else if (c == '*') k.times = true;
  else if (c == '/') k.divide = true;
  else if (c == '=') k.equals = true;
  else if (is_in(c, "0123456789.")) k.digit = true;
  else if (code == key::kBackspace) k.backspace = true;
  else if (code == key::kEnter) k.enter = true;
  return k;
}

char tape_sign(const CalculatorKey& k) {
  if (k.plus) return '+';
  if (k.minus) return '-';
  if (k.divide) return '/';
  if (k.times) return '*';
  return 0;
}

void set_decimals(CalculatorState& calc, int d) {
  calc.decimals = d;
  calc.width = 14 - d;
}

void rebuild_entry(CalculatorState& calc) {
  const std::string t = trim(value_text(calc.entry, calc.width, calc.decimals));
  calc.entry_text = blanks(kEntryWidth - t.size()) + t;
}

void memory_action(CalculatorState& calc, int n, const CalculatorKey& k) {
  double& m = calc.memory[static_cast<std::size_t>(n - 1)];
  if (k.recall) {
    calc.entry = m;
    rebuild_entry(calc);
  } else if (k.insert) {
    m = calc.entry;
  } else if (k.clear) {
    m = 0;
  } else if (k.all_clear) {
    calc.memory.fill(0);
  } else if (k.plus) {
    m += calc.total;
  } else if (k.times) {
    m *= calc.total;
  } else if (k.minus) {
    m -= calc.total;
  } else if (k.divide) {
    m = calc.total == 0 ? 0 : m / calc.total;
  }
}

bool entry_action(CalculatorState& calc, CalculatorKey& k, const CalculatorColours& colours) {
  if (k.backspace) {
    calc.entry_text = " " + calc.entry_text.substr(0, kEntryWidth - 1);
    calc.entry = text_number(calc.entry_text);
  } else if (k.digit) {
    return type_digit(calc, k.c);
  } else if (k.clear) {
    calc.entry_text = blanks(kEntryWidth);
    calc.entry = 0;
  } else if (k.all_clear) {
    calc.entry_text = blanks(kEntryWidth);
    calc.entry = calc.total = calc.last_operand = 0;
    calc.line_colour = colours.plus;
    k.tape_due = true;
  } else if (k.plus || k.equals) {
    operate(calc, k, calc.total + calc.entry, colours.plus);
  } else if (k.minus) {
    operate(calc, k, calc.total - calc.entry, colours.minus);
  } else if (k.times) {
    operate(calc, k, calc.total * calc.entry, colours.times);
  } else if (k.divide) {
    // A zero entry gives 0 rather than a fault.
    operate(calc, k, calc.entry == 0 ? 0 : calc.total / calc.entry, colours.divide);
  }
  return true;
}

void equals_step(CalculatorState& calc, CalculatorKey& k) {
  if (!k.equals) return;
  if (calc.entry == 0) k.tape_due = false;
  else calc.entry = 0;
}

void calculatorloop(CalculatorWindow& w) {
  CalculatorState& calc = w.calc;
  calc.paste = false;
  calc.print_tape = false;
  calc.line_colour = w.colours.plus;
  bool close = false;
  int memory = 0;  // the memory an F key selected; 0 when none is pending
  drawcalculator(w);
  capturecalculator(w);

  while (!close && !calc.paste) {
    entry_cursor(w);
    const uint16_t code = w.console.wait_key();
    if (memory == 0 && code >= key::kF1 && code <= key::kF4) {
      memory = code - key::kF1 + 1;
      markmemory(w, memory);
      continue;
    }
    if (code == key::kRight || code == key::kLeft) {
      movecalculator(w, code == key::kRight ? 5 : -5);
      continue;
    }
    CalculatorKey k;
    if (code == key::kEsc) {
      close = true;
    } else {
      k = classify_key(code);
      if (k.paste) calc.paste = true;
      if (k.print_tape) calc.print_tape = !calc.print_tape;
      if (k.help) {
        calchelp(w);
        continue;
      }
    }

    if (memory != 0) {
      memory_action(calc, memory, k);
      unmarkmemory(w, memory);
      memory = 0;
    } else {
      if (k.decimals) set_decimals(calc, askdecimals(w));
      if (!entry_action(calc, k, w.colours)) {
        // A refused digit rings and ends the pass; the entry field shows
        // the rebuilt text at the next key that completes one.
        w.console.screen.write("\a");
        continue;
      }
    }
    equals_step(calc, k);
    showentry(w);
    showtotal(w);
    showmemories(w);
    if (k.tape_due) writetapeline(w, tape_sign(k));
    capturecalculator(w);
  }
}

}  // namespace qm
