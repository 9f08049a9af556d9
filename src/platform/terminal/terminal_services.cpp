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

#include "platform/terminal/posix_services.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/terminal/terminal_restore.h"

namespace qm {

namespace {

constexpr const char* kPrinter = "/dev/lp0";

// A bell for a tone at most this often: a melody rings once, not per note.
constexpr int64_t kBellGap = 500;

void pause(int64_t millis) {
  timespec left{static_cast<time_t>(millis / 1000), static_cast<long>(millis % 1000) * 1000000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

int64_t TerminalPlatform::steadymillis() { return steadynow(); }

LocalTime TerminalPlatform::now() { return localnow(); }

ClockSet TerminalPlatform::setdate(int year, int month, int day) {
  return setsystemdate(year, month, day);
}

ClockSet TerminalPlatform::settime(int hour, int minute, int second) {
  return setsystemtime(hour, minute, second);
}

void TerminalPlatform::tone(int hz, int hundredths) {
  if (hundredths <= 0) return;
  const int64_t millis = int64_t{hundredths} * 10;
  if (hz > 0) {
    bool sounded = false;
#ifdef __linux__
    // A Linux virtual console has a speaker the kernel sounds for us.
    if (console_ < 0) {
      char type = 0;
      console_ = ioctl(outfd_, KDGKBTYPE, &type) == 0 ? 1 : 0;
    }
    if (console_ == 1 && hz >= 19) {
      const unsigned long length = millis > 0xFFFF ? 0xFFFF : static_cast<unsigned long>(millis);
      sounded = ioctl(outfd_, KDMKTONE,
                      (length << 16) | (1193180UL / static_cast<unsigned long>(hz))) == 0;
    }
#endif
    if (!sounded && steadymillis() - lastbell_ >= kBellGap) bell();
  }
  pause(millis);
}

void TerminalPlatform::bell() {
  send(caps_.bell);
  lastbell_ = steadymillis();
}

int TerminalPlatform::runcommand(const std::string& commandline) {
  const bool was = active_;
  if (was) leavescreen();
  // As system() does: /bin/sh -c, with SIGINT and SIGQUIT of the terminal
  // left to the command while the shell waits. The child starts with the
  // signals and mask this program was given, not the ones it set itself.
  struct sigaction ignore {
  }, oldint{}, oldquit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldint);
  sigaction(SIGQUIT, &ignore, &oldquit);
  // When the shell's own standard input or output is not the terminal, the
  // program gets the terminal in their place: it runs in the terminal.
  const int tty = infd_ != STDIN_FILENO ? ttyfd_ : -1;
  int status = -1;
  const pid_t pid = fork();
  if (pid == 0) {
    terminalrestore::resetforchild();
    if (tty >= 0) {
      if (!isatty(STDIN_FILENO)) dup2(tty, STDIN_FILENO);
      if (!isatty(STDOUT_FILENO)) dup2(tty, STDOUT_FILENO);
    }
    execl("/bin/sh", "sh", "-c", commandline.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid > 0) {
    terminalrestore::setchild(pid);
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        status = -1;
        break;
      }
    }
    terminalrestore::setchild(0);
  }
  sigaction(SIGINT, &oldint, nullptr);
  sigaction(SIGQUIT, &oldquit, nullptr);
  if (was) enterscreen();
  if (status == -1) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::string TerminalPlatform::environment(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

bool TerminalPlatform::printerready() { return printerstatus(kPrinter); }

bool TerminalPlatform::printerwrite(const std::string& bytes) {
  return printerput(kPrinter, bytes);
}

}  // namespace qm
