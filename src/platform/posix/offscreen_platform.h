// The platform of --check: no terminal, the real disk, the real clock. The
// screen model is drawn but never shown, no key ever arrives, and nothing
// outside the files is touched: no clock is set, no command run, nothing
// printed. A program's end unwinds to whoever runs it (ProgramExit), so that
// a fatal error of the menus becomes one line of the check.
#pragma once

#include "console/platform.h"
#include "platform/posix/posix_file_system.h"

namespace qm {

class OffscreenPlatform : public Platform {
 public:
  void present(const Screen&) override {}
  // A timed wait passes its time; a wait without a limit, for a key that
  // cannot come, ends the program as a fatal error.
  InputEvent wait_input(int64_t milliseconds) override;
  int64_t steady_milliseconds() override;
  LocalTime now() override;
  ClockSet set_date(int, int, int) override { return ClockSet::NotPermitted; }
  ClockSet set_time(int, int, int) override { return ClockSet::NotPermitted; }
  void tone(int, int) override {}
  void bell() override {}
  int run_command(const std::string&) override { return -1; }
  std::string environment(const std::string& name) override;
  FileSystem& file_system() override { return disk_; }
  void tell_launcher(const std::string&) override {}
  bool printer_ready() override { return false; }
  bool printer_write(const std::string&) override { return false; }
  bool colour_display() override { return true; }
  bool mouse_present() override { return false; }
  void track_mouse(bool) override {}
  void finish(const Screen&, const Ending&) override {}
  [[noreturn]] void end(const Screen& screen, const Ending& how, int code) override;

 private:
  PosixFileSystem disk_;
};

// The fatal message of a wait for a key in the off-screen platform.
inline constexpr const char* kNoKeyboard = "a key was awaited, and without a terminal none comes";

}  // namespace qm
