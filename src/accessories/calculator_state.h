// The adding machine's state. It is set up once when the program starts and
// keeps its values from one opening of the calculator to the next.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qm {

struct CalculatorState {
  std::string entry_text;          // the entry field, at most 15 characters
  double entry = 0;                // the entry value
  double last_operand = 0;         // operand of the last operation (the tape shows it)
  double total = 0;                // the running total
  std::array<double, 4> memory{};  // F1 to F4
  int decimals = 2;                // D, 0 to 6
  int width = 12;                  // W, always 14 - D
  bool print_tape = false;         // P; off at every opening
  bool printer_ready = false;      // set once an opening finds the printer ready
  bool paste = false;              // V: close and type the total ahead
  uint8_t line_colour = 0x30;      // colour of the next screen tape line
};

}  // namespace qm
