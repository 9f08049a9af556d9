// Runs the real program on the headless platform, in-process, and keeps
// the console so a test can read the screen it left.
#pragma once

#include <memory>
#include <string>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "startup/programentry.h"

namespace qmtest {

struct HeadlessRun {
  qm::HeadlessPlatform platform;
  std::unique_ptr<qm::Console> console = std::make_unique<qm::Console>(platform);
  int code = -1;

  // Runs the program with a command tail; returns its exit code.
  int run(const std::string& tail = "") {
    code = qm::programentry(*console, tail);
    return code;
  }
  const qm::Screen& screen() const { return console->screen; }
  std::string row(int r) const { return console->screen.rowtext(r); }
  std::string attrs(int r) const { return console->screen.rowattrs(r); }
};

// `n` blanks, or a text padded to 80 columns.
inline std::string pad80(const std::string& s) {
  std::string out = s;
  out.resize(80, ' ');
  return out;
}

// Two hex digits per cell for `count` cells of one attribute.
inline std::string attrrun(unsigned attr, int count) {
  static const char* hex = "0123456789ABCDEF";
  std::string one{hex[(attr >> 4) & 15], hex[attr & 15]};
  std::string out;
  for (int i = 0; i < count; ++i) out += one;
  return out;
}

}  // namespace qmtest
