// The platform of --check: no terminal, the real disk, the real clock. The
// screen model is drawn but never shown, no key ever arrives, and nothing
// outside the files is touched: no clock is set, no command run, nothing
// printed. A program's end unwinds to whoever runs it (ProgramExit), so that
// a fatal error of the menus becomes one line of the check.
#pragma once

#include "console/platform.h"
#include "platform/terminal/posix_file_system.h"

namespace qm {

class OffscreenPlatform : public Platform {
 public:
  void present(const Screen&) override {}
  // A timed wait passes its time; a wait without a limit, for a key that
  // cannot come, ends the program as a fatal error.
  InputEvent waitinput(int64_t millis) override;
  int64_t steadymillis() override;
  LocalTime now() override;
  ClockSet setdate(int, int, int) override { return ClockSet::NotPermitted; }
  ClockSet settime(int, int, int) override { return ClockSet::NotPermitted; }
  void tone(int, int) override {}
  void bell() override {}
  int runcommand(const std::string&) override { return -1; }
  std::string environment(const std::string& name) override;
  FileSystem& filesystem() override { return disk_; }
  bool printerready() override { return false; }
  bool printerwrite(const std::string&) override { return false; }
  bool colourdisplay() override { return true; }
  bool mousepresent() override { return false; }
  void trackmouse(bool) override {}
  void finish(const Screen&, const Ending&) override {}
  [[noreturn]] void end(const Screen& screen, const Ending& how, int code) override;

 private:
  PosixFileSystem disk_;
};

// The fatal message of a wait for a key in the off-screen platform.
inline constexpr const char* kNoKeyboard = "a key was awaited, and without a terminal none comes";

}  // namespace qm
