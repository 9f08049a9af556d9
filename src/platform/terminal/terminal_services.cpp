// The terminal platform's DOS-like services: clock, tones, commands,
// environment and printer.
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/posix/posix_services.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/terminal/terminal_restore.h"

namespace qm {

namespace {

constexpr const char* kPrinter = "/dev/lp0";

// A bell for a tone at most this often: a melody rings once, not per note.
constexpr int64_t kBellGap = 500;

void pause(int64_t milliseconds) {
  timespec left{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

int64_t TerminalPlatform::steady_milliseconds() { return steady_now(); }

LocalTime TerminalPlatform::now() { return local_now(); }

ClockSet TerminalPlatform::set_date(int year, int month, int day) {
  return set_system_date(year, month, day);
}

ClockSet TerminalPlatform::set_time(int hour, int minute, int second) {
  return set_system_time(hour, minute, second);
}

void TerminalPlatform::tone(int hz, int hundredths) {
  if (hundredths <= 0) return;
  const int64_t milliseconds = int64_t{hundredths} * 10;
  if (hz > 0) {
    bool sounded = false;
#ifdef __linux__
    // A Linux virtual console has a speaker the kernel sounds for us.
    if (console_ < 0) {
      char type = 0;
      console_ = ioctl(output_descriptor_, KDGKBTYPE, &type) == 0 ? 1 : 0;
    }
    if (console_ == 1 && hz >= 19) {
      const unsigned long length =
          milliseconds > 0xFFFF ? 0xFFFF : static_cast<unsigned long>(milliseconds);
      sounded = ioctl(output_descriptor_, KDMKTONE,
                      (length << 16) | (1193180UL / static_cast<unsigned long>(hz))) == 0;
    }
#endif
    if (!sounded && steady_milliseconds() - last_bell_ >= kBellGap) bell();
  }
  pause(milliseconds);
}

void TerminalPlatform::bell() {
  send(sequences_.bell);
  last_bell_ = steady_milliseconds();
}

int TerminalPlatform::run_command(const std::string& commandline) {
  const bool was = active_;
  if (was) leave_screen();
  // As system() does: /bin/sh -c, with SIGINT and SIGQUIT of the terminal
  // left to the command while the shell waits. The child starts with the
  // signals and mask this program was given, not the ones it set itself.
  struct sigaction ignore {
  }, old_interrupt_action{}, old_quit_action{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_interrupt_action);
  sigaction(SIGQUIT, &ignore, &old_quit_action);
  // When the shell's own standard input or output is not the terminal, the
  // program gets the terminal in their place: it runs in the terminal.
  const int terminal_device = input_descriptor_ != STDIN_FILENO ? terminal_device_descriptor_ : -1;
  int status = -1;
  const pid_t process_id = fork();
  if (process_id == 0) {
    terminal_restore::reset_for_child();
    if (terminal_device >= 0) {
      if (!isatty(STDIN_FILENO)) dup2(terminal_device, STDIN_FILENO);
      if (!isatty(STDOUT_FILENO)) dup2(terminal_device, STDOUT_FILENO);
    }
    execl("/bin/sh", "sh", "-c", commandline.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (process_id > 0) {
    terminal_restore::set_child(process_id);
    while (waitpid(process_id, &status, 0) < 0) {
      if (errno != EINTR) {
        status = -1;
        break;
      }
    }
    terminal_restore::set_child(0);
  }
  sigaction(SIGINT, &old_interrupt_action, nullptr);
  sigaction(SIGQUIT, &old_quit_action, nullptr);
  if (was) enter_screen();
  if (status == -1) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::string TerminalPlatform::environment(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

bool TerminalPlatform::printer_ready() { return printer_status(kPrinter); }

bool TerminalPlatform::printer_write(const std::string& bytes) {
  return printer_put(kPrinter, bytes);
}

}  // namespace qm
