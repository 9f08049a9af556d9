#include "platform/terminal/terminal_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/terminal/version.h"

namespace qm::terminalrestore {

namespace {

struct termios saved;
bool havesaved = false;
int ttyfd = -1;
int restorefd = -1;  // the terminal opened again, non-blocking, for the handlers
char sequence[512];
// Read by the signal handlers: set to 0 while the bytes change.
volatile sig_atomic_t sequencelength = 0;
volatile sig_atomic_t active = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t resumed = 0;
volatile pid_t child = 0;
int wakepipe[2] = {-1, -1};

// How long a handler waits for the terminal to take the reset bytes, and
// for a program run from the menus to end after being told to.
constexpr int kWriteMillis = 200;
constexpr int kChildMillis = 500;

struct Named {
  int sig;
  const char* name;
};

// Every signal whose default action ends the process, where it exists.
// SIGPIPE and SIGXFSZ are not here: they are ignored, so that the write
// that raised them fails instead.
constexpr Named kEnding[] = {
    {SIGTERM, "SIGTERM"},     {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},       {SIGQUIT, "SIGQUIT"},
    {SIGSEGV, "SIGSEGV"},     {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},       {SIGABRT, "SIGABRT"},
    {SIGILL, "SIGILL"},       {SIGTRAP, "SIGTRAP"}, {SIGSYS, "SIGSYS"},       {SIGUSR1, "SIGUSR1"},
    {SIGUSR2, "SIGUSR2"},     {SIGALRM, "SIGALRM"}, {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"},
    {SIGXCPU, "SIGXCPU"},
#ifdef SIGIO
    {SIGIO, "SIGIO"},
#endif
#ifdef SIGPWR
    {SIGPWR, "SIGPWR"},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, "SIGSTKFLT"},
#endif
#ifdef SIGEMT
    {SIGEMT, "SIGEMT"},
#endif
#ifdef SIGLOST
    {SIGLOST, "SIGLOST"},
#endif
};

// The signals of a fault in the program itself: they get the crash line.
constexpr int kCrash[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kCrashCount = static_cast<int>(std::size(kCrash));

// Where sig's crash line is kept; -1 for a signal that gets none.
int crashindex(int sig) {
  for (int i = 0; i < kCrashCount; ++i)
    if (kCrash[i] == sig) return i;
  return -1;
}

// One crash line per crash signal, made before any signal can come; only
// these few, so that the handlers' data stays on a page or two.
struct CrashLine {
  std::size_t length = 0;
  char text[192];
};
CrashLine crashlines[kCrashCount];

constexpr int kMaxSignal = 128;

// The dispositions and mask the program started with, for its children.
sigset_t startmask;
bool startignored[kMaxSignal];
bool recorded = false;

// The signals whose disposition changes here and goes back for a child,
// beside the ending ones.
constexpr int kChanged[] = {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};

int64_t millisnow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

void sleepmillis(int millis) {
  timespec ts{0, long{millis} * 1000000};
  nanosleep(&ts, nullptr);
}

// Writes what the terminal takes within `millis`; never blocks longer.
void writebounded(int fd, const char* p, std::size_t n, int millis) {
  const int64_t deadline = millisnow() + millis;
  while (n > 0) {
    pollfd out{fd, POLLOUT, 0};
    const int64_t left = deadline - millisnow();
    if (left <= 0) return;
    const int ready = poll(&out, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (out.revents & (POLLERR | POLLHUP | POLLNVAL))) return;
    const ssize_t w = write(fd, p, n);
    if (w > 0) {
      p += w;
      n -= static_cast<std::size_t>(w);
    } else if (w < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    }
  }
}

void wake() {
  if (wakepipe[1] >= 0) {
    const char b = 1;
    [[maybe_unused]] const ssize_t r = write(wakepipe[1], &b, 1);
  }
}

void restoresafe() {
  const int keep = errno;
  if (sequencelength > 0) {
    writebounded(restorefd >= 0 ? restorefd : ttyfd, sequence,
                 static_cast<std::size_t>(sequencelength), kWriteMillis);
  }
  // Needs no write: done whatever the terminal did with the bytes.
  if (havesaved) tcsetattr(ttyfd, TCSANOW, &saved);
  errno = keep;
}

// Whether the error output is the terminal itself.
bool erroristerminal() {
  struct stat err {};
  struct stat tty {};
  return ttyfd >= 0 && fstat(STDERR_FILENO, &err) == 0 && fstat(ttyfd, &tty) == 0 &&
         S_ISCHR(err.st_mode) && err.st_rdev == tty.st_rdev;
}

// A crash's line, bounded as the reset bytes are: on the terminal through
// the handlers' own description, anywhere else after a wait for room.
void writecrash(const char* text, std::size_t n) {
  const int keep = errno;
  if (restorefd >= 0 && erroristerminal()) {
    writebounded(restorefd, text, n, kWriteMillis);
  } else {
    writebounded(STDERR_FILENO, text, n, kWriteMillis);
  }
  errno = keep;
}

// Tells a running child that the shell is ending and gives it a moment.
void endchild(int sig) {
  const pid_t pid = child;
  if (pid <= 0) return;
  kill(pid, sig == SIGTERM ? SIGTERM : SIGHUP);
  const int64_t deadline = millisnow() + kChildMillis;
  while (waitpid(pid, nullptr, WNOHANG) == 0 && millisnow() < deadline) sleepmillis(10);
  child = 0;
}

void onending(int sig) {
  const bool running = child > 0;
  if (running) endchild(sig);
  if (active || running) restoresafe();
  active = 0;
  if (const int crash = crashindex(sig); crash >= 0 && crashlines[crash].length > 0) {
    const CrashLine& line = crashlines[crash];
    writecrash(line.text, line.length);
  }
  // SA_RESETHAND has put the default action back: unblocked, the signal
  // ends the process as it would have without us.
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void onstop(int) {
  const int keep = errno;
  if (active) restoresafe();
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  struct sigaction sa {};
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

// Sets sig's action; the one it replaces goes to *old where given.
void handle(int sig, void (*fn)(int), int flags, struct sigaction* old = nullptr) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, old);
}

// Sets sig's action and, on the first installation, records whether the
// program started with it ignored, from the action replaced: one system
// call for both. The replaced action goes to *old where given.
void handlerecorded(int sig, void (*fn)(int), int flags, bool first,
                    struct sigaction* old = nullptr) {
  struct sigaction replaced {};
  handle(sig, fn, flags, &replaced);
  if (first && sig < kMaxSignal) startignored[sig] = replaced.sa_handler == SIG_IGN;
  if (old != nullptr) *old = replaced;
}

// A descriptor of the program's own, above the standard three.
int above2(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

// Appends text to a crash line, as far as it holds.
void appendcrash(CrashLine& line, const char* text) {
  const std::size_t n = std::min(std::strlen(text), sizeof line.text - 1 - line.length);
  std::memcpy(line.text + line.length, text, n);
  line.length += n;
  line.text[line.length] = '\0';
}

// The terminal on `fd` opened a second time, for writes that never block:
// a description of its own, so that the flag never reaches the one shared
// with the shell. A pseudo-terminal's name follows from its device number
// and, once opened, must be that very terminal; any other is looked up.
int openagain(int fd) {
  constexpr int kFlags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 &&
      major(st.st_rdev) <= 143) {
    char name[32] = "/dev/pts/";
    char digits[12];
    std::size_t n = 0;
    for (unsigned index = (major(st.st_rdev) - 136) * 256 + minor(st.st_rdev); n == 0 || index > 0;
         index /= 10)
      digits[n++] = static_cast<char>('0' + index % 10);
    std::size_t at = std::strlen(name);
    while (n > 0) name[at++] = digits[--n];
    name[at] = '\0';
    const int again = open(name, kFlags);
    struct stat opened {};
    if (again >= 0 && fstat(again, &opened) == 0 && opened.st_rdev == st.st_rdev &&
        opened.st_ino == st.st_ino && opened.st_dev == st.st_dev)
      return again;
    if (again >= 0) close(again);
  }
  char name[256];
  return open(ttyname_r(fd, name, sizeof name) == 0 ? name : "/dev/tty", kFlags);
}

// A signal's description, as strsignal gives it in the C locale the program
// keeps; without the look-up of a translation where the C library can.
const char* describe(int sig) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
  if (const char* text = sigdescr_np(sig)) return text;
#endif
  return strsignal(sig);
}

void makecrashlines() {
  for (const Named& n : kEnding) {
    const int crash = crashindex(n.sig);
    if (crash < 0) continue;
    CrashLine& line = crashlines[crash];
    line.length = 0;
    const char* const parts[] = {"quilmoor: crashed with ",
                                 n.name,
                                 " (",
                                 describe(n.sig),
                                 "), version ",
                                 kVersion,
                                 "; please report it, with what led to it, to ",
                                 kBugReport,
                                 "\n"};
    for (const char* part : parts) appendcrash(line, part);
  }
}

}  // namespace

bool savemodes(int fd, struct termios& modes) {
  ttyfd = fd;
  havesaved = tcgetattr(fd, &saved) == 0;
  if (havesaved) modes = saved;
  if (restorefd < 0) restorefd = above2(openagain(fd));
  return havesaved;
}

void setsequence(const char* bytes, std::size_t n) {
  if (n > sizeof sequence) n = sizeof sequence;
  // Written while no handler may read it half-done: leave it empty meanwhile.
  sequencelength = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(sequence, bytes, n);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  sequencelength = static_cast<sig_atomic_t>(n);
}

int install() {
  const bool first = !recorded;
  // Every signal is held while the actions change: one that the program
  // started with ignored and that comes meanwhile is dropped when its
  // ignoring is put back, as if it had never been handled.
  sigset_t all;
  sigfillset(&all);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &all, &before);
  if (first) startmask = before;
  if (wakepipe[0] < 0 && pipe2(wakepipe, O_NONBLOCK | O_CLOEXEC) == 0) {
    for (int& fd : wakepipe) fd = above2(fd);
  }
  makecrashlines();
  // A signal ignored when the program started (nohup, a background job
  // without job control) stays ignored: its old action goes back at once.
  for (const Named& n : kEnding) {
    struct sigaction old {};
    handlerecorded(n.sig, onending, SA_RESETHAND, first, &old);
    if (n.sig < kMaxSignal && startignored[n.sig]) sigaction(n.sig, &old, nullptr);
  }
  handlerecorded(SIGPIPE, SIG_IGN, SA_RESTART, first);
  handlerecorded(SIGXFSZ, SIG_IGN, SA_RESTART, first);
  handlerecorded(SIGTSTP, onstop, 0, first);
  handle(SIGCONT, oncontinue, SA_RESTART);
  handle(SIGWINCH, onresize, SA_RESTART);
  // The rest of those that go back for a child, asked about without change.
  for (int sig : {SIGTTIN, SIGTTOU}) {
    struct sigaction sa {};
    if (first && sigaction(sig, nullptr, &sa) == 0) startignored[sig] = sa.sa_handler == SIG_IGN;
  }
  recorded = true;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return wakepipe[0];
}

void setactive(bool on) { active = on ? 1 : 0; }

void setchild(pid_t pid) { child = pid; }

void resetforchild() {
  for (int sig : kChanged) signal(sig, recorded && startignored[sig] ? SIG_IGN : SIG_DFL);
  if (recorded) {
    sigprocmask(SIG_SETMASK, &startmask, nullptr);
  } else {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
  }
}

void restorenow() { restoresafe(); }

void restoremodes() {
  if (havesaved) tcsetattr(ttyfd, TCSADRAIN, &saved);
}

void waitforeground(int fd) {
  for (;;) {
    const pid_t fg = tcgetpgrp(fd);
    if (fg < 0 || fg == getpgrp()) return;
    // As a read from the terminal would: the job stops until it is brought
    // to the foreground. Where it cannot stop (SIGTTIN ignored, an orphaned
    // job), it sleeps and looks again.
    struct sigaction sa {};
    if (sigaction(SIGTTIN, nullptr, &sa) == 0 && sa.sa_handler == SIG_DFL) kill(0, SIGTTIN);
    if (tcgetpgrp(fd) != getpgrp()) sleepmillis(200);
  }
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
