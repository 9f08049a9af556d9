// The quilmoor executable: the program entry on the terminal platform.
#include <string>

#include "console/console.h"
#include "platform/terminal/terminal_platform.h"
#include "startup/programentry.h"

int main(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    tail += ' ';
    tail += argv[i];
  }
  qm::TerminalPlatform platform;
  qm::Console console(platform);
  return qm::programentry(console, tail);
}
