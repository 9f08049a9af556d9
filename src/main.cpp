// The quilmoor executable: the program entry on the terminal platform. A
// first argument beginning with "-" makes the arguments options; --help,
// --version, --check and a usage error are answered without the terminal.
// Lines on the error output show control characters escaped, never raw.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/posix/offscreen_platform.h"
#include "platform/terminal/terminal_platform.h"
#include "startup/check_files.h"
#include "startup/posix_options.h"
#include "startup/program_entry.h"
#include "text/escape_controls.h"

namespace {

// Runs the program on the terminal, or says why there is none (exit code
// 1). The program's every end comes back here, the terminal given back.
template <typename Run>
int on_terminal(const Run& run) {
  qm::TerminalOpening opened = qm::open_terminal_platform();
  if (opened.platform == nullptr) {
    std::fprintf(stderr, "%s\n", opened.error.c_str());
    return 1;
  }
  qm::Console console(*opened.platform);
  return run(console);
}

int with_options(const std::vector<std::string>& args) {
  using Action = qm::StartOptions::Action;
  const qm::StartOptions options = qm::read_options(args);
  switch (options.action) {
    case Action::Help: std::fputs(qm::help_text().c_str(), stdout); return 0;
    case Action::Version: std::fputs(qm::version_text().c_str(), stdout); return 0;
    case Action::Usage:
      std::fputs(qm::usage_line(qm::escape_controls(options.error)).c_str(), stderr);
      return 2;
    case Action::Check: {
      // The readers draw their counter into a screen model nobody sees, and
      // read the real files.
      qm::OffscreenPlatform off_screen;
      qm::Console console(off_screen);
      const qm::CheckReport report = qm::check_files(console, options.config, options.menu);
      for (const std::string& line : report.lines)
        std::fprintf(stderr, "%s\n", qm::escape_controls(line).c_str());
      return report.passed ? 0 : 1;
    }
    case Action::Run: break;
  }
  return on_terminal([&](qm::Console& console) { return qm::program_entry(console, options); });
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && !args[0].empty() && args[0][0] == '-') return with_options(args);

  std::string tail;
  for (const std::string& arg : args) {
    tail += ' ';
    tail += arg;
  }
  return on_terminal([&](qm::Console& console) { return qm::program_entry(console, tail); });
}
