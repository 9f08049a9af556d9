// The terminal platform in a real pseudo-terminal, each case in a forked
// child: every signal that ends the program leaves the terminal's modes as
// they were and sends the reset bytes; a terminal that stops reading does
// not make the program unkillable, nor does a crash; a hang-up or SIGTERM
// while a command runs ends both and gives the terminal back; modes a
// command turns on are off again when it returns, and the first frame at
// start switches them off; started in the background the program stops
// until it is brought to the foreground, or where it cannot stop waits
// without spinning; an ordinary exit clears in the terminal's own colours,
// a fatal one leaves the cursor on the last row and the message on the
// error output, an option's leaves it at the start of a line below the
// screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "core/exit.h"
#include "core/shell.h"
#include "errors/internal_error.h"
#include "platform/terminal/terminal_platform.h"
#include "support/paint_check.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "support/temporary_folder.h"

namespace {

// The platform on the test's terminal, opened as the program opens it; a
// child that cannot have it ends with code 98 and the reason.
std::unique_ptr<qm::TerminalPlatform> open_platform() {
  qm::TerminalOpening opened = qm::open_terminal_platform();
  if (opened.platform == nullptr) {
    std::fprintf(stderr, "%s\n", opened.error.c_str());
    _exit(98);
  }
  return std::move(opened.platform);
}

int64_t now_milliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

void write_all(int fd, const void* p, std::size_t n) {
  [[maybe_unused]] const ssize_t r = write(fd, p, n);
}

bool same_termios(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// A program on a new pseudo-terminal of 80 x 25. A holder process leads
// the terminal's session (as a login shell would) and runs the program as
// its child, reporting the program's process_id, each stop and its end.
class OnPty {
 public:
  // `body` runs in the program's process; it calls `ready()` once set up.
  // `background`: the program is a job of its own, not the foreground one.
  explicit OnPty(const std::function<void()>& body, bool background = false) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
    tcgetattr(slave_, &before_);
    int information[2], ready[2], go[2];
    if (pipe(information) != 0 || pipe(ready) != 0 || pipe(go) != 0) std::abort();
    holder_ = fork();
    if (holder_ == 0) {
      close(master_);
      close(information[0]);
      close(ready[0]);
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      for (int fd = 0; fd <= 2; ++fd) dup2(slave_, fd);
      close(slave_);
      const pid_t worker = fork();
      if (worker == 0) {
        close(information[1]);
        ready_descriptor = ready[1];
        go_descriptor = go[0];
        if (background) setpgid(0, 0);
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        setenv("TERM", "xterm-256color", 1);
        body();
        _exit(0);
      }
      close(ready[1]);
      write_all(information[1], &worker, sizeof worker);
      for (;;) {
        int status = 0;
        if (waitpid(worker, &status, WUNTRACED) < 0) break;
        write_all(information[1], &status, sizeof status);
        if (!WIFSTOPPED(status)) break;
        // Brought to the foreground, as `fg` does.
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(0, worker);
        kill(worker, SIGCONT);
      }
      pause();
      _exit(0);
    }
    close(information[1]);
    close(ready[1]);
    close(go[0]);
    go_ = go[1];
    information_ = information[0];
    ready_ = ready[0];
    if (read(information_, &worker_, sizeof worker_) != sizeof worker_) std::abort();
  }

  ~OnPty() {
    kill(worker_, SIGKILL);
    kill(holder_, SIGKILL);
    waitpid(holder_, nullptr, 0);
    close(master_);
    close(slave_);
    close(information_);
    close(ready_);
    close(go_);
  }

  pid_t process_id() const { return worker_; }
  const termios& before() const { return before_; }
  termios now() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

  // Waits up to `milliseconds` for the program to call ready(), reading its
  // output, all of it, before letting it go on.
  bool wait_ready(int milliseconds) {
    if (!wait_descriptor(ready_, milliseconds, true) || !read_byte(ready_)) return false;
    settle();
    write_all(go_, "G", 1);
    return true;
  }

  // The next status the holder saw (a stop or the end); false on time out.
  // `reading`: the terminal's output is read meanwhile.
  bool next_status(int& status, int milliseconds, bool reading = true) {
    if (!wait_descriptor(information_, milliseconds, reading)) return false;
    if (read(information_, &status, sizeof status) != sizeof status) return false;
    if (reading) settle();  // what the program wrote before it stopped or ended
    return true;
  }

  // What the program wrote to the terminal, read so far.
  std::string output;

  // The terminal resized, as a window is: the program gets SIGWINCH.
  void resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
    settle();
  }
  // Keys typed on the terminal; what the program writes back is read.
  void type(const std::string& keys) {
    write_all(master_, keys.data(), keys.size());
    settle();
  }

  // For the body: tells the test the program is set up, and waits until
  // the test has read what it wrote so far.
  static void ready() {
    write_all(ready_descriptor, "R", 1);
    char c;
    [[maybe_unused]] const ssize_t r = read(go_descriptor, &c, 1);
  }
  static inline int ready_descriptor = -1, go_descriptor = -1;

 private:
  // Reads the terminal's output until it has been quiet for 50 ms.
  void settle() {
    char bytes[4096];
    pollfd in{master_, POLLIN, 0};
    while (poll(&in, 1, 50) > 0) {
      const ssize_t n = read(master_, bytes, sizeof bytes);
      if (n <= 0) break;
      output.append(bytes, static_cast<std::size_t>(n));
    }
  }

  bool read_byte(int fd) {
    char c;
    return read(fd, &c, 1) == 1;
  }

  bool wait_descriptor(int fd, int milliseconds, bool reading) {
    const int64_t end = now_milliseconds() + milliseconds;
    for (;;) {
      const int64_t left = end - now_milliseconds();
      if (left <= 0) return false;
      pollfd descriptors[2] = {{fd, POLLIN, 0}, {master_, POLLIN, 0}};
      if (poll(descriptors, reading ? 2 : 1, static_cast<int>(left)) <= 0) continue;
      if (reading && (descriptors[1].revents & POLLIN)) {
        char bytes[4096];
        const ssize_t n = read(master_, bytes, sizeof bytes);
        if (n > 0) output.append(bytes, static_cast<std::size_t>(n));
      }
      if (descriptors[0].revents & (POLLIN | POLLHUP)) return true;
    }
  }

  int master_ = -1, slave_ = -1, information_ = -1, ready_ = -1, go_ = -1;
  pid_t holder_ = -1, worker_ = -1;
  termios before_{};
};

// The program set up on its terminal with a menu-like screen, then waiting
// for keys.
void waiting_shell() {
  const auto opened = open_platform();
  qm::TerminalPlatform& platform = *opened;
  qm::Screen screen;
  screen.write_at(0, 0, "ready");
  platform.present(screen);
  OnPty::ready();
  for (;;) platform.wait_input(-1);
}

// Every mode a program may leave on, off in one sequence (xterm's entry
// has them all).
const std::string kModesOff = "\033[?1;1000;1002;1003;1006;2004l\033>";

// The private modes the terminal model has on after `out`: those a program
// run from the menus may leave on, as "1000 2004 ...", the keypad as "=".
std::string modes_left_on(const std::string& out) {
  qmtest::VtModel t(25, 80);
  t.play(out);
  std::string on;
  for (const auto& [mode, set] : t.private_modes)
    if (set && mode != 25 && mode != 7 && mode != 12) on += std::to_string(mode) + " ";
  if (t.keypad_application) on += "=";
  return on;
}

struct SignalCase {
  int signal_number;
  const char* name;
  bool crash;
};

TEST(TerminalPlatform, EverySignalThatEndsTheProgramGivesTheTerminalBack) {
  const SignalCase cases[] = {
      {SIGTERM, "TERM", false},     {SIGHUP, "HUP", false},       {SIGINT, "INT", false},
      {SIGQUIT, "QUIT", false},     {SIGUSR1, "USR1", false},     {SIGUSR2, "USR2", false},
      {SIGALRM, "ALRM", false},     {SIGVTALRM, "VTALRM", false}, {SIGPROF, "PROF", false},
      {SIGXCPU, "XCPU", false},     {SIGIO, "IO", false},         {SIGPWR, "PWR", false},
      {SIGSTKFLT, "STKFLT", false}, {SIGSEGV, "SEGV", true},      {SIGBUS, "BUS", true},
      {SIGFPE, "FPE", true},        {SIGILL, "ILL", true},        {SIGABRT, "ABRT", true},
      {SIGTRAP, "TRAP", true},      {SIGSYS, "SYS", true},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    OnPty pty(waiting_shell);
    ASSERT_TRUE(pty.wait_ready(5000));
    EXPECT_FALSE(same_termios(pty.now(), pty.before())) << "not in raw mode";
    const std::size_t shown = pty.output.size();
    kill(pty.process_id(), c.signal_number);
    int status = 0;
    ASSERT_TRUE(pty.next_status(status, 5000));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << "status " << status;
    EXPECT_TRUE(same_termios(pty.now(), pty.before()));
    const std::string after = pty.output.substr(shown);
    EXPECT_NE(after.find(kModesOff), std::string::npos) << "no reset bytes";
    EXPECT_NE(after.find("\033[?25h"), std::string::npos) << "cursor not shown";
    const std::string line = std::string("quilmoor: crashed with SIG") + c.name + " (";
    EXPECT_EQ(after.find(line) != std::string::npos, c.crash) << after;
    if (c.crash) {
      EXPECT_NE(after.find(line + strsignal(c.signal_number) + "), version " QUILLMOOR_VERSION),
                std::string::npos)
          << after;
    }
  }
}

TEST(TerminalPlatform, BrokenPipeAndFileSizeSignalsAreIgnored) {
  OnPty pty(waiting_shell);
  ASSERT_TRUE(pty.wait_ready(5000));
  kill(pty.process_id(), SIGPIPE);
  kill(pty.process_id(), SIGXFSZ);
  int status = 0;
  EXPECT_FALSE(pty.next_status(status, 300)) << "ended with status " << status;
}

// The handlers write through a description of the terminal's own, opened
// again by its name: non-blocking, while the one shared with the shell (and
// every program it runs) stays blocking.
TEST(TerminalPlatform, TheHandlersWriteThroughADescriptionOfTheirOwn) {
  OnPty pty([] {
    const auto opened = open_platform();
    qm::TerminalPlatform& platform = *opened;
    struct stat terminal {};
    fstat(STDIN_FILENO, &terminal);
    int own = 0;
    for (int fd = 3; fd < 64; ++fd) {
      struct stat st {};
      const int flags = fcntl(fd, F_GETFL);
      if (flags >= 0 && fstat(fd, &st) == 0 && st.st_rdev == terminal.st_rdev &&
          st.st_ino == terminal.st_ino && (flags & O_NONBLOCK) != 0 &&
          (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0)
        ++own;
    }
    const bool shared_blocks = (fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK) == 0 &&
                               (fcntl(STDOUT_FILENO, F_GETFL) & O_NONBLOCK) == 0;
    platform.finish(qm::Screen{}, qm::Ending{});
    _exit(own == 1 && shared_blocks ? 0 : 10 + own);
  });
  int status = 0;
  ASSERT_TRUE(pty.next_status(status, 5000));
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Against a terminal that stops reading, every signal that ends the
// program ends it: the handlers' writes (the reset bytes and a crash's
// line) give up rather than wait for the terminal.
TEST(TerminalPlatform, EndingSignalsEndItWhenTheTerminalStopsReading) {
  const SignalCase cases[] = {
      {SIGTERM, "TERM", false}, {SIGHUP, "HUP", false},  {SIGINT, "INT", false},
      {SIGQUIT, "QUIT", false}, {SIGSEGV, "SEGV", true}, {SIGABRT, "ABRT", true},
      {SIGBUS, "BUS", true},    {SIGFPE, "FPE", true},   {SIGILL, "ILL", true},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    OnPty pty([] {
      const auto opened = open_platform();
      qm::TerminalPlatform& platform = *opened;
      qm::Screen a, b;
      for (int r = 0; r < qm::kRows; ++r) {
        a.write_at(r, 0, std::string(80, 'a'));
        b.write_at(r, 0, std::string(80, 'b'));
      }
      platform.present(a);
      OnPty::ready();
      for (;;) {
        platform.present(b);
        platform.present(a);
      }
    });
    ASSERT_TRUE(pty.wait_ready(5000));
    // Nothing more is read from the terminal: its buffer fills and the
    // program blocks writing the screen.
    int status = 0;
    EXPECT_FALSE(pty.next_status(status, 500, false));
    kill(pty.process_id(), c.signal_number);
    // A hang guard, well above what the handlers may wait.
    ASSERT_TRUE(pty.next_status(status, 5000, false)) << "still running";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << "status " << status;
    EXPECT_TRUE(same_termios(pty.now(), pty.before()));
  }
}

// The last cursor address sent, 1-based as the terminal counts: "25;1".
std::string last_cursor(const std::string& out) {
  static const std::regex address("\033\\[([0-9]+;[0-9]+)H");
  std::string last;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), address);
       it != std::sregex_iterator(); ++it)
    last = (*it)[1];
  return last;
}

TEST(TerminalPlatform, EndingsLeaveTheTerminalAsAShellExpectsIt) {
  struct Case {
    const char* name;
    qm::Ending how;
    const char* cursor;
  };
  const Case cases[] = {
      {"ordinary exit", {true, "", ""}, "2;1"},
      {"fatal error", {false, "Broken menu", ""}, "25;1"},
      {"an option's exit", {false, "", ""}, "25;1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnPty pty([&] {
      const auto opened = open_platform();
      qm::TerminalPlatform& platform = *opened;
      qm::Screen screen;
      screen.standard = 0x1E;
      screen.clear();
      screen.position(23, 79);
      platform.present(screen);
      OnPty::ready();
      if (c.how.cleared) {
        screen.standard = 0x07;
        screen.clear();
        screen.position(1, 0);
      } else if (c.how.fatal.empty()) {
        screen.write_at(24, 0, "working ...");
      }
      platform.finish(screen, c.how);
      _exit(0);
    });
    ASSERT_TRUE(pty.wait_ready(5000));
    const std::size_t shown = pty.output.size();
    int status = 0;
    ASSERT_TRUE(pty.next_status(status, 5000));
    const std::string after = pty.output.substr(shown);
    EXPECT_EQ(last_cursor(after), c.cursor);
    EXPECT_TRUE(same_termios(pty.now(), pty.before()));
    if (c.how.cleared) {
      // Attributes off, then the clear: no colour of the program's own.
      const std::size_t clear = after.rfind("\033[H\033[2J");
      ASSERT_NE(clear, std::string::npos);
      EXPECT_NE(after.rfind("\033[m", clear), std::string::npos);
      for (const char* colour : {"\033[3", "\033[4"})
        EXPECT_EQ(after.find(colour, clear), std::string::npos) << "a colour set: " << after;
    } else if (c.how.fatal.empty()) {
      // From the bottom bar's row one line down (the terminal scrolls),
      // the cursor shown: what the commands write starts on a line of its own.
      const std::size_t bar = after.rfind("\033[25;1H");
      ASSERT_NE(bar, std::string::npos) << after;
      EXPECT_EQ(after.substr(bar + 7, 2), "\r\n") << after;
      EXPECT_NE(after.find("\033[?25h", bar), std::string::npos) << "cursor not shown";
    } else {
      const std::size_t line = after.find("quilmoor: Broken menu\r\n");
      ASSERT_NE(line, std::string::npos) << after;
      EXPECT_GT(line, after.rfind("\033[25;1H"));
    }
  }
}

// The end of the program on the terminal platform: the process ends with
// the exit code, a file still open when it ends is closed with every line
// in it, and the terminal is back; a fatal error's message follows on the
// error output.
TEST(TerminalPlatform, EndsWithItsCodeFilesWrittenAndTheTerminalBack) {
  struct Case {
    const char* name;
    const char* fatal;  // nullptr: an ordinary quit
    int code;
  };
  const Case cases[] = {{"quit", nullptr, 7}, {"fatal error", "Broken menu", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TemporaryFolder dir;
    OnPty pty([&] {
      if (chdir(dir.path().c_str()) != 0) _exit(99);
      const auto opened = open_platform();
      qm::TerminalPlatform& platform = *opened;
      qm::Console console(platform);
      qm::Shell shell(console);
      shell.run.screenready = true;
      const int handle = console.files.create("out.bat");
      console.files.write_line(handle, "echo one");
      OnPty::ready();
      // Every end unwinds to what runs the program, which ends it.
      try {
        if (c.fatal != nullptr) qm::fatalerror(shell, c.fatal);
        qm::quit(shell, c.code);
      } catch (const qm::ProgramExit& e) {
        std::exit(e.code);
      }
    });
    ASSERT_TRUE(pty.wait_ready(5000));
    int status = 0;
    ASSERT_TRUE(pty.next_status(status, 5000));
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    std::ifstream file(dir.path() + "/out.bat", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "\r\necho one");
    EXPECT_TRUE(same_termios(pty.now(), pty.before()));
    const bool told = pty.output.find("quilmoor: Broken menu") != std::string::npos;
    EXPECT_EQ(told, c.fatal != nullptr) << pty.output;
  }
}

bool gone(pid_t process_id) {
  std::ifstream stat("/proc/" + std::to_string(process_id) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  const std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

TEST(TerminalPlatform, HangupOrSigtermMidCommandEndsBothTerminalBack) {
  for (int signal_number : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal_number));
    qmtest::TemporaryFolder dir;
    const std::string process_id_file = dir.path() + "/child.pid";
    OnPty pty([&] {
      const auto opened = open_platform();
      qm::TerminalPlatform& platform = *opened;
      qm::Screen screen;
      platform.present(screen);
      OnPty::ready();
      // A program that takes the terminal for its own and is killed
      // before it can put it back.
      platform.run_command("stty raw -echo; echo $$ > " + process_id_file + ".new; mv " +
                           process_id_file + ".new " + process_id_file + "; exec sleep 30");
      _exit(3);
    });
    ASSERT_TRUE(pty.wait_ready(5000));
    int status = 0;
    for (int k = 0; k < 500 && access(process_id_file.c_str(), F_OK) != 0; ++k)
      pty.next_status(status, 10);
    std::ifstream in(process_id_file);
    pid_t child = 0;
    ASSERT_TRUE(in >> child);
    kill(pty.process_id(), signal_number);
    ASSERT_TRUE(pty.next_status(status, 5000));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << "status " << status;
    // The holder still leads the session: the command ended because the
    // shell ended it, not because the terminal hung up.
    EXPECT_TRUE(gone(child));
    EXPECT_TRUE(same_termios(pty.now(), pty.before()));
    kill(child, SIGKILL);
  }
}

TEST(TerminalPlatform, ModesACommandTurnsOnAreOffWhenItReturns) {
  OnPty pty([] {
    const auto opened = open_platform();
    qm::TerminalPlatform& platform = *opened;
    qm::Screen screen;
    platform.present(screen);
    OnPty::ready();
    platform.run_command(
        "printf '\\033[?1h\\033=\\033[?1000h\\033[?1002h\\033[?1003h\\033[?1006h\\033[?2004h'");
    platform.present(screen);
    _exit(0);
  });
  ASSERT_TRUE(pty.wait_ready(5000));
  int status = 0;
  ASSERT_TRUE(pty.next_status(status, 5000));
  // Played on the terminal model: each mode the command set is off again.
  const std::size_t on = pty.output.find("\033[?2004h");
  ASSERT_NE(on, std::string::npos);
  EXPECT_EQ(modes_left_on(pty.output.substr(0, on + 8)), "1 1000 1002 1003 1006 2004 =");
  EXPECT_EQ(modes_left_on(pty.output), "");
}

// Modes a program of the last round left on go off at start: nothing is
// written while the terminal is set up, and the first frame's write opens
// with the reset of every mode.
TEST(TerminalPlatform, TheFirstFrameSwitchesTheModesOff) {
  OnPty pty([] {
    setenv("XTERM_VERSION", "XTerm(379)", 1);  // xterm itself: its Alt mode too
    const auto opened = open_platform();
    qm::TerminalPlatform& platform = *opened;
    OnPty::ready();
    qm::Screen screen;
    screen.write_at(0, 0, "first");
    platform.present(screen);
    _exit(0);
  });
  ASSERT_TRUE(pty.wait_ready(5000));
  EXPECT_EQ(pty.output, "") << "written before the first frame";
  int status = 0;
  ASSERT_TRUE(pty.next_status(status, 5000));
  EXPECT_EQ(pty.output.substr(0, kModesOff.size()), kModesOff) << pty.output;
  EXPECT_LT(pty.output.find("\033[?1036s"), pty.output.find("first"))
      << "the Alt mode not set with the first frame";
  EXPECT_EQ(pty.output.find("\033[?1036r"), std::string::npos)
      << "the Alt mode put back before it was saved";
}

// The cursor's shape where it shows: a steady underline, set once, where
// the entry can set it and give the terminal's own back (Ss, Se); given
// back at every way out, and set again when the screen comes back.
TEST(TerminalPlatform, TheUnderlineCursorIsGivenBackAtEveryWayOut) {
  enum class Way { Exit, OptionExit, Fatal, Signal, Command, Stop, Repaint };
  struct Case {
    const char* name;
    const char* term;
    bool shown;  // the screen shows its cursor (a field being typed in)
    Way way;
    const char* shapes;  // the shapes sent in order: U the underline, B the terminal's own back
  };
  const Case cases[] = {
      {"ordinary exit", "xterm-256color", true, Way::Exit, "UB"},
      {"an option's exit", "xterm-256color", true, Way::OptionExit, "UB"},
      {"fatal error", "xterm-256color", true, Way::Fatal, "UB"},
      {"SIGTERM", "xterm-256color", true, Way::Signal, "UB"},
      {"a command run from the menus", "xterm-256color", true, Way::Command, "UBUB"},
      {"stopped and continued", "xterm-256color", true, Way::Stop, "UBUB"},
      {"Ctrl-L, then a signal", "xterm-256color", true, Way::Repaint, "UB"},
      {"tmux", "tmux-256color", true, Way::Exit, "UB"},
      {"the cursor never shown", "xterm-256color", false, Way::Exit, ""},
      {"an entry without Ss and Se", "vt220", true, Way::Exit, ""},
  };
  static const std::regex shape("\033\\[([0-9]) q");
  auto shapes = [](const std::string& out) {
    std::string sent;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), shape);
         it != std::sregex_iterator(); ++it)
      sent += (*it)[1] == "4" ? 'U' : 'B';
    return sent;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnPty pty(
        [&] {
          setenv("TERM", c.term, 1);
          const auto opened = open_platform();
          qm::TerminalPlatform& platform = *opened;
          qm::Screen screen;
          screen.write_at(11, 20, "Password:");
          screen.position(11, 35);
          if (!c.shown) screen.cursor_off();
          platform.present(screen);
          OnPty::ready();
          switch (c.way) {
            case Way::Signal:
            case Way::Stop:
            case Way::Repaint:
              for (;;) platform.wait_input(-1);
            case Way::Command:
              platform.run_command("true");
              platform.present(screen);
              platform.finish(screen, {true, "", ""});
              break;
            case Way::Exit: platform.finish(screen, {true, "", ""}); break;
            case Way::OptionExit: platform.finish(screen, {false, "", ""}); break;
            case Way::Fatal: platform.finish(screen, {false, "Broken menu", ""}); break;
          }
          _exit(0);
        },
        c.way == Way::Stop);  // a job of its own, which a stop can stop
    ASSERT_TRUE(pty.wait_ready(5000));
    int status = 0;
    if (c.way == Way::Stop) {
      ASSERT_TRUE(pty.next_status(status, 5000));  // started in the background, brought forward
      kill(pty.process_id(), SIGTSTP);
      ASSERT_TRUE(pty.next_status(status, 5000));
      EXPECT_TRUE(WIFSTOPPED(status)) << status;
      // Continued by the holder: the screen comes back, the underline too.
      for (int wait = 0; wait < 40 && shapes(pty.output) != "UBU"; ++wait) pty.type("");
    }
    if (c.way == Way::Repaint) pty.type("\014");
    if (c.way == Way::Signal || c.way == Way::Stop || c.way == Way::Repaint)
      kill(pty.process_id(), SIGTERM);
    ASSERT_TRUE(pty.next_status(status, 5000));
    EXPECT_EQ(shapes(pty.output), c.shapes) << pty.output;
  }
}

TEST(TerminalPlatform, StartedInTheBackgroundStopsUntilForegrounded) {
  OnPty pty(waiting_shell, true);
  int status = 0;
  ASSERT_TRUE(pty.next_status(status, 5000));
  EXPECT_TRUE(WIFSTOPPED(status)) << "status " << status;
  // The holder brings it to the foreground: it sets up and waits for keys.
  ASSERT_TRUE(pty.wait_ready(5000));
  EXPECT_FALSE(same_termios(pty.now(), pty.before())) << "not in raw mode";
  kill(pty.process_id(), SIGTERM);
  ASSERT_TRUE(pty.next_status(status, 5000));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(same_termios(pty.now(), pty.before()));
}

// CPU time of a process so far, in clock ticks.
long processor_ticks(pid_t process_id) {
  std::ifstream stat("/proc/" + std::to_string(process_id) + "/stat");
  std::string text;
  std::getline(stat, text);
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int k = 3; k <= 15 && rest >> field; ++k) {
    if (k == 14) utime = std::stol(field);
    if (k == 15) stime = std::stol(field);
  }
  return utime + stime;
}

TEST(TerminalPlatform, BackgroundWithoutJobControlWaitsWithoutSpinning) {
  // SIGTTIN ignored, as a shell without job control leaves it: the job
  // cannot stop, and reading would fail with EIO.
  OnPty pty(
      [] {
        signal(SIGTTIN, SIG_IGN);
        waiting_shell();
      },
      true);
  int status = 0;
  EXPECT_FALSE(pty.next_status(status, 1000)) << "ended or stopped: status " << status;
  EXPECT_LT(processor_ticks(pty.process_id()), sysconf(_SC_CLK_TCK) / 10) << "spinning";
}

}  // namespace

namespace {

// The last screen a session of the program showed with `text` on it.
qm::Screen screen_showing(const std::vector<uint16_t>& keys, const std::string& text) {
  qmtest::Session session("MB 5 20\r\nO Alpha\r\nB echo a\r\nO Beta\r\nB echo b\r\nME\r\n");
  session.r.platform.keep_snapshots = true;
  session.keys(keys);
  try {
    session.run();
  } catch (const qm::ScriptExhausted&) {
  }
  qm::Screen found;
  for (const qm::Screen& shown : session.r.platform.snapshots)
    for (int r = 0; r < qm::kRows; ++r)
      if (shown.row_text(r).find(text) != std::string::npos) found = shown;
  return found;
}

// `n` cells of the double-line frame's top and bottom edge.
std::string rule(int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += "\u2550";
  return out;
}

// A row of the body's pattern with `middle` on it from column `at`.
std::string on_pattern(int at, const std::string& middle) {
  int glyphs = 0;
  for (unsigned char c : middle) glyphs += (c & 0xC0) != 0x80;
  std::string out;
  for (int k = 0; k < qm::kCols; ++k)
    out += k >= at && k < at + glyphs ? (k == at ? middle : "") : "\u2591";
  return out;
}

}  // namespace

// Opened on 25 lines, then the terminal made 24 lines: the row left out is
// chosen again for the screen showing, so the calculator's help and the
// exit notice keep their every edge; Ctrl-L paints the same.
TEST(TerminalPlatform, AResizeTo24LinesChoosesTheRowToLeaveOutAgain) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    const char* showing;
    std::vector<qmtest::Picture> pictures;  // of the terminal's 24 rows
  };
  const std::string notice_bottom =
      "\u255a" + rule(13) + "< Press Any Key To Continue >" + rule(14) + "\u255d";
  const Case cases[] = {
      {"the calculator's help",
       {qm::key::kAltJ, 'h'},
       "F1 - F4 Refer To Memories",
       {{.name = "its top edge, below the calculator's (a blank line inside is left out)",
         .top = 2,
         .left = 10,
         .text = {"\u2554" + rule(41) + "\u2557"}},
        {.name = "its bottom edge above the bottom bar",
         .top = 22,
         .left = 10,
         .text = {"\u255a" + rule(41) + "\u255d"}}}},
      {"the exit notice",
       {qm::key::kAltQ},
       "Thank you for using",
       {{.name = "its bottom edge above the bottom bar",
         .top = 22,
         .text = {on_pattern(10, notice_bottom)}}}},
  };
  qmtest::Painting painting;
  if (!qmtest::load_painting("xterm-256color", true, qm::ColourDepth::Indexed256, painting))
    GTEST_SKIP() << "no xterm-256color entry";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qm::Screen screen = screen_showing(c.keys, c.showing);
    OnPty pty([&screen] {
      setenv("LC_ALL", "C.UTF-8", 1);
      const auto opened = open_platform();
      qm::TerminalPlatform& platform = *opened;
      platform.present(screen);
      OnPty::ready();
      for (;;) platform.wait_input(-1);
    });
    ASSERT_TRUE(pty.wait_ready(5000));
    for (const char* step : {"resized", "Ctrl-L"}) {
      SCOPED_TRACE(step);
      const std::size_t from = pty.output.size();
      if (*step == 'r') pty.resize(24, 80);
      else pty.type("\014");
      qmtest::VtModel t = qmtest::terminal_for(painting, 24, 80);
      t.play(pty.output.substr(from));
      const qm::Screen shown = qmtest::shown_screen(t, painting);
      for (const qmtest::Picture& p : c.pictures) EXPECT_TRUE(qmtest::matches(shown, p));
    }
  }
}
