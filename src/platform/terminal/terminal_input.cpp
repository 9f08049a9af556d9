// Waiting for input on the terminal platform: blocks in poll on the
// terminal and the signal pipe, never spins; decodes what arrives.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/terminal/terminal_platform.h"
#include "platform/terminal/terminal_restore.h"

namespace qm {

namespace {

// A look for waiting input this soon after a wait that found none answers
// "none" without asking the kernel: what arrives meanwhile is taken by the
// next wait, which is about to start. Each idle second then costs one poll.
constexpr int64_t kQuietWindow = 2;

// Ctrl-L paints the whole screen again (after line noise or a message
// written across it); it is no key of the shell's.
constexpr uint16_t kCtrlL = 0x0C;

// The request for the terminal's primary device attributes, which every
// terminal that reports a mouse answers, and how long its answer is waited
// for.
constexpr const char* kDeviceAttributes = "\033[c";
constexpr int64_t kAnswerMilliseconds = 300;

// Whether `bytes` hold the answer: ESC [ ? parameters c.
bool answered(const std::string& bytes) {
  for (std::size_t at = bytes.find("\033[?"); at != std::string::npos;
       at = bytes.find("\033[?", at + 1)) {
    std::size_t end = at + 3;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
      ++end;
    if (end < bytes.size() && bytes[end] == 'c') return true;
  }
  return false;
}

// Whether another job has the terminal now.
bool in_background(int fd) {
  const pid_t foreground_group = tcgetpgrp(fd);
  return foreground_group >= 0 && foreground_group != getpgrp();
}

}  // namespace

InputEvent TerminalPlatform::wait_input(int64_t milliseconds) {
  const int64_t start = steady_milliseconds();
  for (;;) {
    service_signals();
    InputEvent e = decoder_.next();
    if (e.kind != InputEvent::None) {
      if (admit(e)) return e;
      continue;
    }
    const int64_t now = steady_milliseconds();
    if (decoder_.waiting() && now - last_byte_ >= decoder_delay()) {
      // A lone Esc, the start of a sequence that never finished, or a
      // control string that never ended.
      decoder_.expire();
      continue;
    }
    const int64_t timeout = poll_timeout(start, milliseconds, now);
    if (timeout == 0 && now - quiet_at_ < kQuietWindow) return {};
    switch (poll_input(timeout)) {
      case Polled::Input: quiet_at_ = -kQuietWindow; break;
      case Polled::Quiet:
        if (time_is_up(start, milliseconds)) return {};
        break;
      case Polled::Interrupted: break;
    }
  }
}

int64_t TerminalPlatform::decoder_delay() const {
  return decoder_.waits_long() ? kStringQuiet : escape_delay_;
}

bool TerminalPlatform::time_is_up(int64_t start, int64_t milliseconds) {
  const int64_t after = steady_milliseconds();
  if (milliseconds < 0 || after - start < milliseconds) return false;
  quiet_at_ = after;
  return true;
}

bool TerminalPlatform::admit(InputEvent& e) {
  if (e.kind == InputEvent::Key && e.key == kCtrlL) {
    redraw();
    return false;
  }
  // While the size notice shows, nothing the user cannot see may act.
  // Mouse reports map back through the rows as the terminal shows them.
  const Placement place = placement();
  if (!place.fits) return false;
  if (e.kind == InputEvent::Mouse) screen_cell(place, e.row, e.col, e.row, e.col);
  return true;
}

int64_t TerminalPlatform::poll_timeout(int64_t start, int64_t milliseconds, int64_t now) const {
  int64_t timeout = -1;
  if (milliseconds >= 0) {
    timeout = start + milliseconds - now;
    if (timeout < 0) timeout = 0;
  }
  // A pending Esc is decided when its delay is up.
  if (decoder_.waiting()) {
    const int64_t escape = last_byte_ + decoder_delay() - now;
    if (timeout < 0 || escape < timeout) timeout = escape;
  }
  if (timeout > 0x7FFFFFFF) timeout = 0x7FFFFFFF;
  return timeout;
}

TerminalPlatform::Polled TerminalPlatform::poll_input(int64_t timeout) {
  pollfd descriptors[2] = {{input_descriptor_, POLLIN, 0}, {wake_descriptor_, POLLIN, 0}};
  const int ready = poll(descriptors, wake_descriptor_ >= 0 ? 2 : 1, static_cast<int>(timeout));
  if (ready < 0) {
    if (errno == EINTR) return Polled::Interrupted;
    hangup();
  }
  if (ready == 0) return Polled::Quiet;
  // The signal pipe only wakes the wait; the handlers' flags say what
  // happened, and are read at the top of the wait's loop.
  if (wake_descriptor_ >= 0 && (descriptors[1].revents & POLLIN)) terminal_restore::drain();
  if (descriptors[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) read_terminal();
  return Polled::Input;
}

void TerminalPlatform::read_terminal() {
  char bytes[256];
  const ssize_t n = read(input_descriptor_, bytes, sizeof bytes);
  if (n > 0) {
    decoder_.feed(bytes, static_cast<std::size_t>(n));
    last_byte_ = steady_milliseconds();
  } else if (n < 0 && errno == EIO && in_background(terminal_device_descriptor_)) {
    // Put in the background: wait to come back rather than end.
    terminal_restore::wait_foreground(terminal_device_descriptor_);
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    hangup();
  }
}

void TerminalPlatform::drop_mouse_reports() {
  // Reports the terminal sent before it took the switch (the release of a
  // quick click, the pointer's last moves) would reach the program that
  // runs next: everything up to the answer to a request sent after the
  // switch is read and dropped, keys typed meanwhile with it.
  if (!mouse_asked_) return;
  mouse_asked_ = false;
  send(kDeviceAttributes);
  const int64_t start = steady_milliseconds();
  std::string seen;
  for (;;) {
    const int64_t left = start + kAnswerMilliseconds - steady_milliseconds();
    if (left <= 0) break;
    pollfd in{input_descriptor_, POLLIN, 0};
    const int ready = poll(&in, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (in.revents & POLLIN) == 0) break;
    char bytes[256];
    const ssize_t n = read(input_descriptor_, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    seen.append(bytes, static_cast<std::size_t>(n));
    if (answered(seen)) break;
    if (seen.size() > 64) seen.erase(0, seen.size() - 64);
  }
  decoder_ = KeyDecoder(utf8_);
}

void TerminalPlatform::hangup() {
  // The terminal has gone: end as a hang-up would, with the modes put back
  // in case the device is still there.
  active_ = false;
  terminal_restore::restore_now();
  terminal_restore::set_active(false);
  signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
  _exit(128 + SIGHUP);
}

}  // namespace qm
