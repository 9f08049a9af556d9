#include "accessories/calculator_engine.h"

#include <string>

#include "console/console.h"
#include "console/numbers.h"
#include "console/text.h"

namespace qm {

namespace {

constexpr std::size_t kEntryWidth = 15;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

bool isin(char c, const char* set) {
  for (; *set != 0; ++set)
    if (*set == c) return true;
  return false;
}

// Typing a digit or the point; false when it is refused.
bool typedigit(CalcState& calc, char c) {
  const std::string t = trim(calc.entrytext);
  calc.entrytext = t;
  const std::size_t point = t.find('.');
  bool refuse = t.size() >= kEntryWidth || (c == '.' && point != std::string::npos);
  // With D digits after its point the entry is full; with D = 0 a point may
  // still be typed, but no digit after it.
  const auto d = static_cast<std::size_t>(calc.decimals);
  if (point != std::string::npos && t.size() - (point + 1) == d) refuse = true;
  if (refuse) {
    rebuildentry(calc);
    return false;
  }
  calc.entry = textnumber(t + c);
  calc.entrytext = blanks(kEntryWidth - 1 - t.size()) + t + c;
  return true;
}

// An operator key: the entry applied to the total, with its tape colour.
void operate(CalcState& calc, CalcKey& k, double total, uint8_t colour) {
  calc.entrytext.clear();
  calc.total = total;
  calc.lastoperand = calc.entry;
  calc.linecolour = colour;
  k.tapedue = true;
}

}  // namespace

CalcKey classifykey(uint16_t code) {
  CalcKey k;
  if (code >= 0x8000) return k;
  const char c = static_cast<char>(code & 0xFF);
  k.c = c;
  if (isin(c, "Vv")) k.paste = true;
  else if (isin(c, "pP")) k.printtape = true;
  else if (isin(c, "cC")) k.clear = true;
  else if (isin(c, "Hh")) k.help = true;
  else if (isin(c, "Ii")) k.insert = true;
  else if (isin(c, "Rr")) k.recall = true;
  else if (isin(c, "Dd")) k.decimals = true;
  else if (isin(c, "lL")) k.allclear = true;
  else if (c == '+') k.plus = true;
  else if (c == '-') k.minus = true;
  else if (c == '*') k.times = true;
  else if (c == '/') k.divide = true;
  else if (c == '=') k.equals = true;
  else if (isin(c, "0123456789.")) k.digit = true;
  else if (code == key::kBackspace) k.backspace = true;
  else if (code == key::kEnter) k.enter = true;
  return k;
}

char tapesign(const CalcKey& k) {
  if (k.plus) return '+';
  if (k.minus) return '-';
  if (k.divide) return '/';
  if (k.times) return '*';
  return 0;
}

void setdecimals(CalcState& calc, int d) {
  calc.decimals = d;
  calc.width = 14 - d;
}

void rebuildentry(CalcState& calc) {
  const std::string t = trim(valuetext(calc.entry, calc.width, calc.decimals));
  calc.entrytext = blanks(kEntryWidth - t.size()) + t;
}

void memoryaction(CalcState& calc, int n, const CalcKey& k) {
  double& m = calc.memory[static_cast<std::size_t>(n - 1)];
  if (k.recall) {
    calc.entry = m;
    rebuildentry(calc);
  } else if (k.insert) {
    m = calc.entry;
  } else if (k.clear) {
    m = 0;
  } else if (k.allclear) {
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

bool entryaction(CalcState& calc, CalcKey& k, const CalcColours& colours) {
  if (k.backspace) {
    calc.entrytext = " " + calc.entrytext.substr(0, kEntryWidth - 1);
    calc.entry = textnumber(calc.entrytext);
  } else if (k.digit) {
    return typedigit(calc, k.c);
  } else if (k.clear) {
    calc.entrytext = blanks(kEntryWidth);
    calc.entry = 0;
  } else if (k.allclear) {
    calc.entrytext = blanks(kEntryWidth);
    calc.entry = calc.total = calc.lastoperand = 0;
    calc.linecolour = colours.plus;
    k.tapedue = true;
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

void equalsstep(CalcState& calc, CalcKey& k) {
  if (!k.equals) return;
  if (calc.entry == 0) k.tapedue = false;
  else calc.entry = 0;
}

void calculatorloop(CalcWindow& w) {
  CalcState& calc = w.calc;
  calc.paste = false;
  calc.printtape = false;
  calc.linecolour = w.colours.plus;
  bool close = false;
  int memory = 0;  // the memory an F key selected; 0 when none is pending
  drawcalculator(w);
  capturecalculator(w);

  while (!close && !calc.paste) {
    entrycursor(w);
    const uint16_t code = w.console.waitkey();
    if (memory == 0 && code >= key::kF1 && code <= key::kF4) {
      memory = code - key::kF1 + 1;
      markmemory(w, memory);
      continue;
    }
    if (code == key::kRight || code == key::kLeft) {
      movecalculator(w, code == key::kRight ? 5 : -5);
      continue;
    }
    CalcKey k;
    if (code == key::kEsc) {
      close = true;
    } else {
      k = classifykey(code);
      if (k.paste) calc.paste = true;
      if (k.printtape) calc.printtape = !calc.printtape;
      if (k.help) {
        calchelp(w);
        continue;
      }
    }

    if (memory != 0) {
      memoryaction(calc, memory, k);
      unmarkmemory(w, memory);
      memory = 0;
    } else {
      if (k.decimals) setdecimals(calc, askdecimals(w));
      if (!entryaction(calc, k, w.colours)) {
        // A refused digit rings and ends the pass; the entry field shows
        // the rebuilt text at the next key that completes one.
        w.console.screen.write("\a");
        continue;
      }
    }
    equalsstep(calc, k);
    showentry(w);
    showtotal(w);
    showmemories(w);
    if (k.tapedue) writetapeline(w, tapesign(k));
    capturecalculator(w);
  }
}

}  // namespace qm
