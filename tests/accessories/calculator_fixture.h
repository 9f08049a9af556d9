// The calculator opened over a painted screen on the headless platform, with
// a printer that counts what it is asked to print and can fail on request.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "accessories/calculator.h"
#include "accessories/calculator_state.h"
#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "support/console_fixture.h"
#include "support/headless_run.h"

namespace qmtest {

// Keys without a character, as one-character placeholders in a key string.
inline const std::string F1 = "\x01", F2 = "\x02", F3 = "\x03", F4 = "\x04";
inline const std::string Up = "\x05", AltB = "\x06", Left = "\x0E", Right = "\x0F";
inline const std::string Esc = "\x1B", Enter = "\r", Backspace = "\b";

struct PrinterPlatform : qm::HeadlessPlatform {
  int attempts = 0;
  int fail_from = 0;  // the write (from 1) that fails first; 0: none fail
  bool printer_write(const std::string& bytes) override {
    ++attempts;
    if (fail_from > 0 && attempts >= fail_from) return false;
    return HeadlessPlatform::printer_write(bytes);
  }
};

struct CalculatorTest : BasicConsoleFixture<PrinterPlatform> {
  qm::CalculatorState calc;
  double result = -1;

  explicit CalculatorTest(bool colour = true) : BasicConsoleFixture(colour) {
    painted(0x1E, 0x2F, 5, 7);
  }

  // Scripts keys, one per character; the placeholders above stand for
  // the keys without a character.
  CalculatorTest& keys(std::string_view text, int64_t after_milliseconds = 1) {
    for (unsigned char c : text) {
      uint16_t code = c;
      switch (c) {
        case 0x01: code = qm::key::kF1; break;
        case 0x02: code = qm::key::kF2; break;
        case 0x03: code = qm::key::kF3; break;
        case 0x04: code = qm::key::kF4; break;
        case 0x05: code = qm::key::kUp; break;
        case 0x06: code = qm::key::kAltB; break;
        case 0x0E: code = qm::key::kLeft; break;
        case 0x0F: code = qm::key::kRight; break;
        default: break;
      }
      platform.key(code, after_milliseconds);
    }
    return *this;
  }
  // Runs the calculator on the keys scripted so far.
  void open() { qm::calculator(console, calc, result); }
  // The keys, then Enter (which only redraws) and Esc; the calculator's
  // screen before Esc is `last()`.
  void run(std::string_view text) {
    keys(text).keys(Enter + Esc);
    open();
  }
  // The screen shown when the n-th scripted key was taken (from 0), or
  // when the last one was.
  const qm::Screen& at(std::size_t n) const { return shown(n); }
};

// A 15-cell field of a screen row.
inline std::string field(const qm::Screen& s, int row, int col) {
  return s.row_text(row).substr(static_cast<std::size_t>(col), 15);
}

}  // namespace qmtest
