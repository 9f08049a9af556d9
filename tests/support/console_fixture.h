// The headless platform, a console on it and its in-memory current folder:
// what a test of a screen service or dialog starts from. The platform keeps
// the screen shown when each scripted key was taken.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "support/memory_folder.h"
#include "support/painted.h"

namespace qmtest {

template <class Platform>
struct BasicConsoleFixture {
  Platform platform;
  qm::Console console{platform};
  qm::Screen& s = console.screen;
  MemoryFolder dir{platform.files};

  BasicConsoleFixture() : BasicConsoleFixture(true) {}
  explicit BasicConsoleFixture(bool colour) {
    platform.colour = colour;
    platform.keep_input_screens = true;
  }
  // A different character and attribute in nearly every cell (painted.h),
  // and the colours and cursor that what runs over it must put back.
  void painted(uint8_t standard, uint8_t enhanced, int row, int col) {
    paint(s);
    s.standard = standard;
    s.enhanced = enhanced;
    s.position(row, col);
  }
  // The screen shown when the n-th scripted key (from 0) was taken, or
  // when the last one was.
  const qm::Screen& shown(std::size_t n = 0) const { return platform.input_screens.at(n); }
  const qm::Screen& last() const { return platform.input_screens.back(); }
};

using ConsoleFixture = BasicConsoleFixture<qm::HeadlessPlatform>;

}  // namespace qmtest
