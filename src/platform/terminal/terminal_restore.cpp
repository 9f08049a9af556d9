#include "platform/terminal/terminal_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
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
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/posix/posix_services.h"
#include "platform/terminal/version.h"

namespace qm::terminal_restore {

namespace {

struct termios saved;
bool have_saved = false;
int terminal_device_descriptor = -1;
int restore_descriptor = -1;  // the terminal opened again, non-blocking, for the handlers
char sequence[512];
// Read by the signal handlers: set to 0 while the bytes change.
volatile sig_atomic_t sequence_length = 0;
volatile sig_atomic_t active = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t resumed = 0;
volatile pid_t child = 0;
int wake_pipe[2] = {-1, -1};

// How long a handler waits for the terminal to take the reset bytes, and
// for a program run from the menus to end after being told to.
constexpr int kWriteMillis = 200;
constexpr int kChildMilliseconds = 500;

struct Named {
  int signal_number;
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

// Where signal_number's crash line is kept; -1 for a signal that gets none.
int crash_index(int signal_number) {
  for (int i = 0; i < kCrashCount; ++i)
    if (kCrash[i] == signal_number) return i;
  return -1;
}

// One crash line per crash signal, made before any signal can come; only
// these few, so that the handlers' data stays on a page or two.
struct CrashLine {
  std::size_t length = 0;
  char text[192];
};
CrashLine crash_lines[kCrashCount];

constexpr int kMaxSignal = 128;

// The dispositions and mask the program started with, for its children.
sigset_t start_mask;
bool start_ignored[kMaxSignal];
bool recorded = false;

// The signals whose disposition changes here and goes back for a child,
// beside the ending ones.
constexpr int kChanged[] = {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};

void sleep_milliseconds(int milliseconds) {
  timespec ts{0, long{milliseconds} * 1000000};
  nanosleep(&ts, nullptr);
}

// Writes what the terminal takes within `milliseconds`; never blocks longer.
void write_bounded(int fd, const char* p, std::size_t n, int milliseconds) {
  const int64_t deadline = steady_now() + milliseconds;
  while (n > 0) {
    pollfd out{fd, POLLOUT, 0};
    const int64_t left = deadline - steady_now();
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
  if (wake_pipe[1] >= 0) {
    const char b = 1;
    [[maybe_unused]] const ssize_t r = write(wake_pipe[1], &b, 1);
  }
}

void restore_safe() {
  const int keep = errno;
  if (sequence_length > 0) {
    write_bounded(restore_descriptor >= 0 ? restore_descriptor : terminal_device_descriptor,
                  sequence, static_cast<std::size_t>(sequence_length), kWriteMillis);
  }
  // Needs no write: done whatever the terminal did with the bytes.
  if (have_saved) set_terminal_modes(terminal_device_descriptor, saved, false);
  errno = keep;
}

// Whether the error output is the terminal itself.
bool error_is_terminal() {
  struct stat err {};
  struct stat terminal_device {};
  return terminal_device_descriptor >= 0 && fstat(STDERR_FILENO, &err) == 0 &&
         fstat(terminal_device_descriptor, &terminal_device) == 0 && S_ISCHR(err.st_mode) &&
         err.st_rdev == terminal_device.st_rdev;
}

// A crash's line, bounded as the reset bytes are: on the terminal through
// the handlers' own description, anywhere else after a wait for room.
void write_crash(const char* text, std::size_t n) {
  const int keep = errno;
  if (restore_descriptor >= 0 && error_is_terminal()) {
    write_bounded(restore_descriptor, text, n, kWriteMillis);
  } else {
    write_bounded(STDERR_FILENO, text, n, kWriteMillis);
  }
  errno = keep;
}

// Tells a running child that the shell is ending and gives it a moment.
void end_child(int signal_number) {
  const pid_t process_id = child;
  if (process_id <= 0) return;
  kill(process_id, signal_number == SIGTERM ? SIGTERM : SIGHUP);
  const int64_t deadline = steady_now() + kChildMilliseconds;
  while (waitpid(process_id, nullptr, WNOHANG) == 0 && steady_now() < deadline)
    sleep_milliseconds(10);
  child = 0;
}

void on_ending(int signal_number) {
  const bool running = child > 0;
  if (running) end_child(signal_number);
  if (active || running) restore_safe();
  active = 0;
  if (const int crash = crash_index(signal_number); crash >= 0 && crash_lines[crash].length > 0) {
    const CrashLine& line = crash_lines[crash];
    write_crash(line.text, line.length);
  }
  // SA_RESETHAND has put the default action back: unblocked, the signal
  // ends the process as it would have without us.
  signal(signal_number, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal_number);
}

void on_stop(int) {
  const int keep = errno;
  if (active) restore_safe();
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  struct sigaction sa {};
  sa.sa_handler = on_stop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  resumed = 1;
  wake();
  errno = keep;
}

void on_continue(int) {
  const int keep = errno;
  resumed = 1;
  wake();
  errno = keep;
}

void on_resize(int) {
  const int keep = errno;
  resized = 1;
  wake();
  errno = keep;
}

// Sets signal_number's action; the one it replaces goes to *old where given.
void handle(int signal_number, void (*fn)(int), int flags, struct sigaction* old = nullptr) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  sigaction(signal_number, &sa, old);
}

// Sets signal_number's action and, on the first installation, records whether the
// program started with it ignored, from the action replaced: one system
// call for both. The replaced action goes to *old where given.
void handle_recorded(int signal_number, void (*fn)(int), int flags, bool first,
                     struct sigaction* old = nullptr) {
  struct sigaction replaced {};
  handle(signal_number, fn, flags, &replaced);
  if (first && signal_number < kMaxSignal)
    start_ignored[signal_number] = replaced.sa_handler == SIG_IGN;
  if (old != nullptr) *old = replaced;
}

// A descriptor of the program's own, above the standard three.
int above_standard_descriptors(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

// Appends text to a crash line, as far as it holds.
void append_crash(CrashLine& line, const char* text) {
  const std::size_t n = std::min(std::strlen(text), sizeof line.text - 1 - line.length);
  std::memcpy(line.text + line.length, text, n);
  line.length += n;
  line.text[line.length] = '\0';
}

// The terminal on `fd` opened a second time, for writes that never block:
// a description of its own, so that the flag never reaches the one shared
// with the shell. A pseudo-terminal's name follows from its device number
// and, once opened, must be that very terminal; any other is looked up.
int open_again(int fd) {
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
const char* describe(int signal_number) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
  if (const char* text = sigdescr_np(signal_number)) return text;
#endif
  return strsignal(signal_number);
}

void make_crash_lines() {
  for (const Named& n : kEnding) {
    const int crash = crash_index(n.signal_number);
    if (crash < 0) continue;
    CrashLine& line = crash_lines[crash];
    line.length = 0;
    const char* const parts[] = {"quilmoor: crashed with ",
                                 n.name,
                                 " (",
                                 describe(n.signal_number),
                                 "), version ",
                                 kVersion,
                                 "; please report it, with what led to it, to ",
                                 kBugReport,
                                 "\n"};
    for (const char* part : parts) append_crash(line, part);
  }
}

}  // namespace

bool save_modes(int fd, struct termios& modes) {
  terminal_device_descriptor = fd;
  have_saved = tcgetattr(fd, &saved) == 0;
  if (have_saved) modes = saved;
  if (restore_descriptor < 0) restore_descriptor = above_standard_descriptors(open_again(fd));
  return have_saved;
}

void set_sequence(const char* bytes, std::size_t n) {
  if (n > sizeof sequence) n = sizeof sequence;
  // Written while no handler may read it half-done: leave it empty meanwhile.
  sequence_length = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(sequence, bytes, n);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  sequence_length = static_cast<sig_atomic_t>(n);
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
  if (first) start_mask = before;
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) == 0) {
    for (int& fd : wake_pipe) fd = above_standard_descriptors(fd);
  }
  make_crash_lines();
  // A signal ignored when the program started (nohup, a background job
  // without job control) stays ignored: its old action goes back at once.
  for (const Named& n : kEnding) {
    struct sigaction old {};
    handle_recorded(n.signal_number, on_ending, SA_RESETHAND, first, &old);
    if (n.signal_number < kMaxSignal && start_ignored[n.signal_number])
      sigaction(n.signal_number, &old, nullptr);
  }
  handle_recorded(SIGPIPE, SIG_IGN, SA_RESTART, first);
  handle_recorded(SIGXFSZ, SIG_IGN, SA_RESTART, first);
  handle_recorded(SIGTSTP, on_stop, 0, first);
  handle(SIGCONT, on_continue, SA_RESTART);
  handle(SIGWINCH, on_resize, SA_RESTART);
  // The rest of those that go back for a child, asked about without change.
  for (int signal_number : {SIGTTIN, SIGTTOU}) {
    struct sigaction sa {};
    if (first && sigaction(signal_number, nullptr, &sa) == 0)
      start_ignored[signal_number] = sa.sa_handler == SIG_IGN;
  }
  recorded = true;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return wake_pipe[0];
}

void set_active(bool on) { active = on ? 1 : 0; }

void set_child(pid_t process_id) { child = process_id; }

void reset_for_child() {
  for (int signal_number : kChanged)
    signal(signal_number, recorded && start_ignored[signal_number] ? SIG_IGN : SIG_DFL);
  if (recorded) {
    sigprocmask(SIG_SETMASK, &start_mask, nullptr);
  } else {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
  }
}

void restore_now() { restore_safe(); }

void restore_modes() {
  if (have_saved) set_terminal_modes(terminal_device_descriptor, saved, true);
}

// Where the C library's termios begins as the kernel's does (the flags, the
// line discipline, then the control characters), the kernel reads its own
// from it; elsewhere tcsetattr converts.
#if defined(__linux__) && defined(__GLIBC__) &&                                              \
    (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__) || defined(__arm__) || \
     (defined(__riscv) && __riscv_xlen == 64))
void set_terminal_modes(int fd, const struct termios& modes, bool drain) {
  static_assert(offsetof(struct termios, c_line) == 4 * sizeof(tcflag_t) &&
                offsetof(struct termios, c_cc) == 4 * sizeof(tcflag_t) + 1);
  ioctl(fd, drain ? TCSETSW : TCSETS, &modes);
}
#else
void set_terminal_modes(int fd, const struct termios& modes, bool drain) {
  tcsetattr(fd, drain ? TCSADRAIN : TCSANOW, &modes);
}
#endif

void wait_foreground(int fd) {
  for (;;) {
    const pid_t foreground_group = tcgetpgrp(fd);
    if (foreground_group < 0 || foreground_group == getpgrp()) return;
    // As a read from the terminal would: the job stops until it is brought
    // to the foreground. Where it cannot stop (SIGTTIN ignored, an orphaned
    // job), it sleeps and looks again.
    struct sigaction sa {};
    if (sigaction(SIGTTIN, nullptr, &sa) == 0 && sa.sa_handler == SIG_DFL) kill(0, SIGTTIN);
    if (tcgetpgrp(fd) != getpgrp()) sleep_milliseconds(200);
  }
}

bool take_resized() {
  const bool r = resized != 0;
  resized = 0;
  return r;
}

bool take_resumed() {
  const bool r = resumed != 0;
  resumed = 0;
  return r;
}

void drain() {
  char drained[64];
  while (wake_pipe[0] >= 0 && read(wake_pipe[0], drained, sizeof drained) > 0) {
  }
}

}  // namespace qm::terminal_restore
