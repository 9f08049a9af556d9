// Runs the real program on the headless platform, in-process, and keeps
// the console so a test can read the screen it left.
#pragma once

#include <memory>
#include <string>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "startup/program_entry.h"

namespace qmtest {

struct HeadlessRun {
  qm::HeadlessPlatform platform;
  std::unique_ptr<qm::Console> console = std::make_unique<qm::Console>(platform);
  int code = -1;

  // Runs the program with a command tail; returns its exit code.
  int run(const std::string& tail = "") {
    code = qm::program_entry(*console, tail);
    return code;
  }
  const qm::Screen& screen() const { return console->screen; }
  std::string row(int r) const { return console->screen.row_text(r); }
  std::string attributes(int r) const { return console->screen.row_attributes(r); }
};

}  // namespace qmtest
