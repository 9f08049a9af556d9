#include "platform/terminal/terminfo/terminal_capabilities.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/terminfo/entry_search.h"

namespace qm {

namespace {

// A positive number in LINES or COLUMNS (decimal, octal or hex), else -1.
int environment_size(const char* variable) {
  const char* text = std::getenv(variable);
  if (text == nullptr || *text == '\0') return -1;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 0);
  if (errno != 0 || *end != '\0' || v <= 0 || v > INT_MAX) return -1;
  return static_cast<int>(v);
}

}  // namespace

// The terminal's size as the terminfo library reports it after set-up:
// the terminal's own, LINES and COLUMNS over it, else the entry's, else
// 24 x 80.
int TerminalCapabilities::screen_size(bool rows) const {
  int n = -1;
  struct winsize ws {};
  if (ioctl(descriptor_, TIOCGWINSZ, &ws) == 0) n = rows ? ws.ws_row : ws.ws_col;
  const int from_environment = environment_size(rows ? "LINES" : "COLUMNS");
  if (from_environment > 0) n = from_environment;
  if (n <= 0) n = terminfo_number(entry_, rows ? "lines" : "cols");
  if (n <= 0) n = rows ? 24 : 80;
  return n > kMaxSize ? kMaxSize : n;
}

void append_number(std::string& out, int n) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

const char* TerminalCapabilities::lookup(const char* name) const {
  return loaded_ ? terminfo_string(entry_, name) : nullptr;
}

void TerminalCapabilities::expand(const char* s, std::string& out, bool always) {
  if (s == nullptr) return;
  if (!has_delay(s)) {
    out += s;
    return;
  }
  if (!speed_known_) {
    padding_.baud = line_speed(descriptor_);
    speed_known_ = true;
  }
  append_padded(s, padding_, always, out);
}

bool TerminalCapabilities::load(int fd, const char* name) {
  if (name == nullptr) name = std::getenv("TERM");
  // Not cleared: only what is read is looked at.
  auto bytes = std::make_unique_for_overwrite<unsigned char[]>(kTerminfoLimit + 1);
  TerminfoEntry found;
  if (!load_terminfo(name, terminfo_directories(terminfo_environment(runs_set_id())), bytes.get(),
                     found))
    return false;
  // Like the library, no set-up for a generic or a hard-copy terminal, nor
  // (ours) for one that cannot address the cursor.
  const char* cup = terminfo_string(found, "cup");
  if (terminfo_flag(found, "gn") || terminfo_flag(found, "hc") || cup == nullptr || *cup == '\0')
    return false;
  // A cup that means nothing filled in is none.
  TerminfoVariables scratch;
  std::string probe;
  const int origin[9] = {};
  if (fill_parameters(cup, origin, scratch, probe) != Filled::ok) return false;
  bytes_ = std::move(bytes);  // the buffer moves, and `found` still points into it
  entry_ = found;
  loaded_ = true;
  descriptor_ = fd;
  padding_ = PaddingRules{};
  padding_.xon = terminfo_flag(entry_, "xon");
  padding_.no_padding = std::getenv("NCURSES_NO_PADDING") != nullptr;
  padding_.no_pad_character = terminfo_flag(entry_, "npc");
  padding_.pad_baud = terminfo_number(entry_, "pb");
  const char* pad = terminfo_string(entry_, "pad");
  padding_.pad_character = pad != nullptr ? pad[0] : '\0';
  speed_known_ = false;
  variables_ = TerminfoVariables{};
  cup_ = cup;
  cup_ansi_ = std::strcmp(cup_, "\033[%i%p1%d;%p2%dH") == 0;
  return true;
}

std::string TerminalCapabilities::capability(const char* name) {
  // tputs pads the bell and the flash at any speed.
  const bool always = std::strcmp(name, "bel") == 0 || std::strcmp(name, "flash") == 0;
  std::string out;
  expand(lookup(name), out, always);
  return out;
}

bool TerminalCapabilities::has_capability(const char* name) const {
  const char* s = lookup(name);
  return s != nullptr && *s != '\0';
}

std::string TerminalCapabilities::capability_with(const char* name, int p1, int p2, int p3, int p4,
                                                  int p5, int p6, int p7, int p8, int p9) {
  const char* s = lookup(name);
  if (s == nullptr || *s == '\0') return {};
  const int parameters[9] = {p1, p2, p3, p4, p5, p6, p7, p8, p9};
  std::string filled, out;
  if (fill_parameters(s, parameters, variables_, filled) != Filled::ok) return {};
  expand(filled.c_str(), out);
  return out;
}

bool TerminalCapabilities::flag_capability(const char* name) const {
  return loaded_ && terminfo_flag(entry_, name);
}

int TerminalCapabilities::number_capability(const char* name) const {
  if (!loaded_) return -1;
  if (std::strcmp(name, "lines") == 0) return screen_size(true);
  if (std::strcmp(name, "cols") == 0) return screen_size(false);
  return terminfo_number(entry_, name);
}

std::string TerminalCapabilities::cursor_to(int row, int col) {
  std::string out;
  if (cup_ansi_) {
    out += "\033[";
    append_number(out, row + 1);
    out += ';';
    append_number(out, col + 1);
    out += 'H';
  } else if (cup_ != nullptr) {
    const int parameters[9] = {row, col};
    std::string filled;
    if (fill_parameters(cup_, parameters, variables_, filled) == Filled::ok)
      expand(filled.c_str(), out);
  }
  return out;
}

}  // namespace qm
