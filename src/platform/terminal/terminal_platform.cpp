// The terminal platform taken over and given back: the terminal found and
// set up, its modes, writes to it, signals serviced, leaving the screen for
// a program and coming back, and the terminal left usable at the end.
#include "platform/terminal/terminal_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "errors/internal_error.h"
#include "platform/terminal/input/locale_charset.h"
#include "platform/terminal/input/xterm_meta_mode.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/terminal/terminfo/entry_search.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"
#include "text/escape_controls.h"

namespace qm {

namespace {

// Mouse reporting: buttons, drags, all motion, SGR coordinates.
constexpr const char* kMouseOn = "\033[?1000h\033[?1002h\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1000l\033[?1002l\033[?1003l\033[?1006l";

// The standard descriptors open, so that no file or pipe of the program's
// own becomes standard input, output or error by accident.
void keep_standard_descriptors() {
  // One look at all three: a closed one answers POLLNVAL.
  pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const int answered = poll(standard, 3, 0);
  if (answered == 0) return;
  for (int fd = 0; fd <= 2; ++fd) {
    const bool closed =
        answered > 0 ? (standard[fd].revents & POLLNVAL) != 0 : fcntl(fd, F_GETFD) < 0;
    if (!closed) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

// The terminal for the screen and keys: standard input and output when
// both are one, else the process's controlling terminal; -1 for none.
int open_terminal() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return STDIN_FILENO;
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fd > 2) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

// The colours the terminal shows: none where it cannot set them both ways
// or NO_COLOR is set.
ColourDepth colour_depth_of(const TerminalCapabilities& t) {
  using S = TerminalString;
  const char* no_colour = std::getenv("NO_COLOR");
  const int colours = t.number(TerminalNumber::Colors);
  const bool can_colour =
      colours >= 0 && t.number(TerminalNumber::Pairs) >= 0 &&
      ((t.has(S::Setaf) && t.has(S::Setab)) || (t.has(S::Setf) && t.has(S::Setb)));
  const bool want_colour = !(no_colour && *no_colour) && can_colour;
  return colour_depth(want_colour ? colours : 0, false);
}

}  // namespace

TerminalOpening open_terminal_platform() {
  keep_standard_descriptors();
  TerminalDevice device;
  device.descriptor = open_terminal();
  if (device.descriptor < 0) return {nullptr, "quilmoor: no terminal"};
  device.output = device.descriptor == STDIN_FILENO ? STDOUT_FILENO : device.descriptor;
  // Started as a background job: wait to be brought to the foreground
  // before taking the terminal's modes.
  terminal_restore::wait_foreground(device.descriptor);
  device.have_modes = terminal_restore::save_modes(device.descriptor, device.modes);
  device.wake_descriptor = terminal_restore::install();
  if (encoded_terminfo(terminfo_environment(runs_set_id())))
    return {nullptr,
            "quilmoor: TERMINFO holds a terminal entry itself (hex: or b64:), which quilmoor does "
            "not read; set it to a directory of entries"};
  if (!device.terminal.load(device.output)) {
    const char* term = std::getenv("TERM");
    return {nullptr,
            "quilmoor: cannot use the terminal type \"" + escape_controls(term ? term : "") + "\""};
  }
  return {std::make_unique<TerminalPlatform>(std::move(device)), {}};
}

TerminalPlatform::TerminalPlatform(TerminalDevice device)
    : depth_(colour_depth_of(device.terminal)),
      wake_descriptor_(device.wake_descriptor),
      sequences_(load_paint_sequences(std::move(device.terminal), depth_)),
      terminal_device_descriptor_(device.descriptor),
      input_descriptor_(device.descriptor),
      output_descriptor_(device.output) {
  // The character set only, UTF-8 or not, read from the environment: the
  // locale itself is never loaded, so numbers, dates and character classes
  // keep the C library's own rules whatever it is.
  utf8_ = utf8_locale();
  decoder_ = KeyDecoder(utf8_);
  escape_delay_ = escape_delay(std::getenv("ESCDELAY"));

  terminal_restore::set_active(true);  // from here a signal puts the modes back
  if (device.have_modes) set_modes(device.modes);

  const TerminalCapabilities& t = sequences_.terminal;
  tables_ = paint_tables(t, utf8_, depth_, bold_brightens(std::getenv("TERM")));
  mouse_available_ = t.has(TerminalString::Kmous);
  modes_ = private_modes(t, std::getenv("TERM"), std::getenv("XTERM_VERSION"), std::getenv("TMUX"));
  // A steady underline where the cursor shows, where the terminal can set
  // its shape and put its own back.
  if (t.has(TerminalString::Ss) && t.has(TerminalString::Se)) {
    TerminfoVariables variables;
    underline_cursor_ = t.filled(TerminalString::Ss, variables, 4);
    own_cursor_shape_ = t.text(TerminalString::Se);
  }
  // The terminal's own size (as read with the entry, a moment ago);
  // terminfo's (which LINES and COLUMNS may set) only when the terminal
  // cannot tell.
  const auto [window_rows, window_columns] = t.window_size();
  if (window_rows > 0 && window_columns > 0) {
    lines_ = bounded_size(window_rows);
    columns_ = bounded_size(window_columns);
  } else {
    lines_ = t.number(TerminalNumber::Lines);
    columns_ = t.number(TerminalNumber::Cols);
  }
  if (lines_ <= 0) lines_ = 24;
  if (columns_ <= 0) columns_ = 80;
  active_ = true;
  // With the first frame, in its write: whatever a program of the last
  // round left on goes off (made before this program's own modes are set,
  // so it puts none of them back), then this program's own modes.
  waiting_ = modes_off(modes_);
  if (modes_.meta_escape) waiting_ += kMetaEscapeOn;
  set_restore_sequence();
}

TerminalPlatform::~TerminalPlatform() { restore(); }

void TerminalPlatform::set_modes(termios t) {
  // Raw: every key as it comes, no echo, no signals from the keyboard, no
  // flow control, no translation of carriage return or line feed.
  t.c_iflag &=
      ~static_cast<tcflag_t>(BRKINT | PARMRK | ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP);
  // The painter moves with CR and LF: sent as they are.
  t.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONLRET);
  t.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | ECHONL | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  terminal_restore::set_terminal_modes(terminal_device_descriptor_, t, true);
  raw_ = t;
  have_raw_ = true;
}

// The one reset of the terminal's modes, sent at start, at every way out
// (here, the signal handlers' sequence, leaving for a program) and when a
// program run from the menus comes back.
std::string TerminalPlatform::modes_reset() const {
  std::string out = modes_off(modes_);
  // Modes this program saves at start are put back here as well.
  if (modes_.meta_escape) out += kMetaEscapeRestore;
  return out;
}

std::string TerminalPlatform::given_back(const std::string& move, bool cursor_shown) const {
  std::string out = modes_reset();
  out += sequences_.plain;
  out += move;
  if (!cursor_shown) return out + sequences_.civis;
  out += sequences_.cnorm;
  if (cursor_shape_set_) out += own_cursor_shape_;
  return out;
}

void TerminalPlatform::set_restore_sequence() {
  // Bytes still waiting go first: a mode is saved before it is put back.
  TerminfoVariables variables = variables_;  // sent, if ever, from a signal handler
  const std::string seq = waiting_ + given_back(sequences_.terminal.cursor_to(
                                         lines_ > 0 ? lines_ - 1 : 0, 0, variables));
  terminal_restore::set_sequence(seq.data(), seq.size());
}

void TerminalPlatform::given_back_sent() {
  drop_mouse_reports();
  cursor_shape_set_ = false;
  terminal_restore::restore_modes();
  active_ = false;
  terminal_restore::set_active(false);
}

void TerminalPlatform::send(const std::string& bytes) {
  if (!waiting_.empty()) {
    std::string all = std::move(waiting_);
    waiting_.clear();
    set_restore_sequence();
    all += bytes;
    send(all);
    return;
  }
  if (held_ != nullptr) {
    *held_ += bytes;
    return;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(output_descriptor_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{output_descriptor_, POLLOUT, 0};
      poll(&out, 1, 100);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
}

void TerminalPlatform::service_signals() {
  if (!active_) return;
  const bool resized = terminal_restore::take_resized();
  const bool resumed = terminal_restore::take_resumed();
  if (resumed) {
    if (have_raw_) terminal_restore::set_terminal_modes(terminal_device_descriptor_, raw_, true);
    if (mouse_on_) send_mouse_on();
    if (modes_.meta_escape) send(kMetaEscapeOn);
    cursor_state_ = -1;
    cursor_shape_set_ = false;  // given back when the program stopped
  }
  if (resized || resumed) repaint();
}

void TerminalPlatform::track_mouse(bool on) {
  on = on && mouse_available_;
  if (on == mouse_on_) return;
  mouse_on_ = on;
  if (!active_) return;
  if (on) send_mouse_on();
  else send(kMouseOff);
}

void TerminalPlatform::send_mouse_on() {
  send(kMouseOn);
  mouse_asked_ = true;
}

void TerminalPlatform::leave_screen() {
  // As a shell expects the terminal: plain colours, the cursor shown at the
  // start of the bottom row, the modes it had.
  send(given_back(sequences_.terminal.cursor_to(lines_ - 1, 0, variables_)));
  if (tcgetattr(terminal_device_descriptor_, &raw_) == 0) have_raw_ = true;
  given_back_sent();
}

void TerminalPlatform::enter_screen() {
  // Active before raw: a signal in between still gives the modes back.
  active_ = true;
  terminal_restore::set_active(true);
  if (have_raw_) terminal_restore::set_terminal_modes(terminal_device_descriptor_, raw_, true);
  // Whatever the program left on goes off; then this program's own modes.
  send(modes_reset());
  if (mouse_on_) send_mouse_on();
  if (modes_.meta_escape) send(kMetaEscapeOn);
  terminal_restore::drain();
  terminal_restore::take_resized();
  terminal_restore::take_resumed();
  cursor_state_ = -1;
  repaint();
}

void TerminalPlatform::finish(const Screen& screen, const Ending& how) {
  if (how.cleared && active_ && !sequences_.clear.empty()) {
    // A clean screen in the terminal's own colours, the cursor on row 1.
    send(given_back(sequences_.clear + sequences_.terminal.cursor_to(1, 0, variables_)));
    given_back_sent();
    tcdrain(output_descriptor_);
    return;
  }
  // The last frame and the bytes that put the terminal back go in one write.
  std::string last;
  held_ = &last;
  present(screen);
  held_ = nullptr;
  const bool fatal = !how.fatal.empty();
  // After a fatal error the next prompt starts on the last row, below the
  // box; after an option, whose commands' output follows, on a line of its
  // own below the screen.
  restore(fatal ? Leave::LastRow : Leave::BelowScreen, last);
  if (fatal) {
    std::string line = "quilmoor: " + escape_controls(how.fatal);
    if (!how.note.empty()) line += " (" + escape_controls(how.note) + ")";
    line += "\n";
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, line.data(), line.size());
  }
}

// The files are closed and the terminal is back: what runs the program
// ends it (in main, the process) with the code.
void TerminalPlatform::end(const Screen& screen, const Ending& how, int code) {
  finish(screen, how);
  throw ProgramExit{code, std::string(how.fatal)};
}

void TerminalPlatform::restore(Leave where, const std::string& before) {
  if (!active_) {
    send(before);
    return;
  }
  const Placement place = placement();
  const bool shown = have_model_ && !small_ && place.fits;
  const int row = shown && where == Leave::AtCursor ? terminal_row(place, model_.cursor_row) : -1;
  if (row >= 0) {
    send(before + given_back(sequences_.terminal.cursor_to(row, place.left + model_.cursor_column,
                                                           variables_),
                             model_.cursor_visible));
  } else if (where == Leave::BelowScreen) {
    // From the start of the bottom bar's row (the last one when the screen
    // is not shown) one line down, the terminal scrolling when that row is
    // its last: the plain colours are set, so the new line is blank.
    const int bottom = shown ? terminal_row(place, kRows - 1) : -1;
    send(before + given_back(sequences_.terminal.cursor_to(bottom >= 0 ? bottom : lines_ - 1, 0,
                                                           variables_) +
                             "\r\n"));
  } else {
    send(before + given_back(sequences_.terminal.cursor_to(lines_ - 1, 0, variables_)));
  }
  given_back_sent();
  tcdrain(output_descriptor_);
}

}  // namespace qm
