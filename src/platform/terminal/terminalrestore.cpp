/*
 * Puts the terminal back from signal handlers or on request, and passes resize and continue events
 * to the main loop. The handlers share plain static state with the ordinary calls: saved modes,
 * reset bytes and flags. What has not been stored yet is skipped, so modes and sequence should be
 * in place before setactive(true) lets the handlers restore. An event sets its flag before a byte
 * goes into the pipe, so a loop woken by the read end finds the flag already set.
 */
#include "platform/terminal/terminalrestore.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace qm::terminalrestore {

namespace {

struct termios saved;
bool havesaved = false;
int ttyfd = -1;
int outfd = 1;
char sequence[512];
// Read by the signal handlers: set to 0 while the bytes change.
volatile sig_atomic_t sequencelength = 0;
volatile sig_atomic_t active = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t resumed = 0;
int wakepipe[2] = {-1, -1};

constexpr int kEnding[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};

void wake() {
  if (wakepipe[1] >= 0) {
    const char b = 1;
    [[maybe_unused]] const ssize_t r = write(wakepipe[1], &b, 1);
  }
}

void restoresafe() {
  // The interrupted code may be about to read errno from its own failed call, so the handler's
  // calls must not change it.
  const int keep = errno;
  if (sequencelength > 0) {
    [[maybe_unused]] const ssize_t r =
        write(outfd, sequence, static_cast<std::size_t>(sequencelength));
  }
  if (havesaved) tcsetattr(ttyfd, TCSADRAIN, &saved);
  errno = keep;
}

void onending(int sig) {
  if (active) restoresafe();
  active = 0;
  // SA_RESETHAND has put the default action back: once this handler
  // returns, the signal ends the process as it would have without us.
  raise(sig);
}

void onstop(int) {
  const int keep = errno;
  if (active) restoresafe();
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  // SIGTSTP is blocked while its own handler runs. Without this the raised signal would stay
  // pending and the process would not stop at the raise.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  // The default action was wanted for one stop only. With the handler back, the next SIGTSTP
  // restores the terminal again.
  struct sigaction sa{};
  sa.sa_handler = onstop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  resumed = 1;
  wake();
  errno = keep;
}

void oncontinue(int) {
  const int keep = errno;
  resumed = 1;
  wake();
  errno = keep;
}

void onresize(int) {
  const int keep = errno;
  resized = 1;
  wake();
  errno = keep;
}

void handle(int sig, void (*fn)(int), int flags) {
  struct sigaction sa{};
  sa.sa_handler = fn;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

}  // namespace

void savemodes(int fd) {
  ttyfd = fd;
  havesaved = tcgetattr(fd, &saved) == 0;
}

void setsequence(int fd, const char* bytes, std::size_t n) {
  if (n > sizeof sequence) n = sizeof sequence;
  // Written while no handler may read it half-done: leave it empty meanwhile.
  sequencelength = 0;
  // The fences keep the compiler from moving the copy out of the span in which the length is 0.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(sequence, bytes, n);
  outfd = fd;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  sequencelength = static_cast<sig_atomic_t>(n);
}

int install() {
  if (wakepipe[0] < 0 && pipe(wakepipe) == 0) {
    for (int fd : wakepipe) {
      // A full pipe must not block a handler in write, and drain() relies on read failing once the
      // pipe is empty.
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  for (int sig : kEnding) handle(sig, onending, SA_RESETHAND);
  handle(SIGTSTP, onstop, 0);
  handle(SIGCONT, oncontinue, SA_RESTART);
  handle(SIGWINCH, onresize, SA_RESTART);
  return wakepipe[0];
}

void setactive(bool on) { active = on ? 1 : 0; }

void restorenow() { restoresafe(); }

void restoremodes() {
  if (havesaved) tcsetattr(ttyfd, TCSADRAIN, &saved);
}

bool takeresized() {
  const bool r = resized != 0;
  resized = 0;
  return r;
}

bool takeresumed() {
  const bool r = resumed != 0;
  resumed = 0;
  return r;
}

void drain() {
  char buf[64];
  while (wakepipe[0] >= 0 && read(wakepipe[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace qm::terminalrestore
