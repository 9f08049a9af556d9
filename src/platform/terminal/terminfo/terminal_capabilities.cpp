#include "platform/terminal/terminfo/terminal_capabilities.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/terminal/terminfo/entry_search.h"

namespace qm {

static_assert(kTerminalStrings <= 64, "the stateful strings are kept as bits of a word");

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

// The terminal's size as the terminfo library reports it after set-up:
// the terminal's own, LINES and COLUMNS over it, else the entry's
// (`entry`), else 24 x 80.
// `window` is the terminal's own size, 0 where it gave none.
int screen_size(int window, int entry, bool rows) {
  int n = window;
  const int from_environment = environment_size(rows ? "LINES" : "COLUMNS");
  if (from_environment > 0) n = from_environment;
  if (n <= 0) n = entry;
  if (n <= 0) n = rows ? 24 : 80;
  return n > kMaxSize ? kMaxSize : n;
}

}  // namespace

bool TerminalCapabilities::load(int fd, const char* name) {
  if (name == nullptr) name = std::getenv("TERM");
  // Not cleared: only what is read is looked at.
  auto bytes = std::make_unique_for_overwrite<unsigned char[]>(kTerminfoLimit + 1);
  TerminfoEntry entry;
  if (!load_terminfo(name, terminfo_directories(terminfo_environment(runs_set_id())), bytes.get(),
                     entry))
    return false;
  TerminalCapabilities read;
  bool delays = false;
  for (const DeclaredCapability& c : kShellCapabilities) {
    const auto k = static_cast<std::size_t>(c.index);
    switch (c.kind) {
      case CapabilityKind::Flag: read.flags_[k] = terminfo_flag(entry, c.name); break;
      case CapabilityKind::Number: read.numbers_[k] = terminfo_number(entry, c.name); break;
      case CapabilityKind::String: {
        const char* s = terminfo_string(entry, c.name);
        read.offsets_[k] = s == nullptr ? -1 : static_cast<int>(read.table_.size());
        if (s == nullptr) break;
        read.table_.append(s, std::strlen(s) + 1);
        if (has_delay(s)) delays = true;
        if (uses_static_variables(s)) read.stateful_ |= uint64_t{1} << k;
        break;
      }
    }
  }
  if (!read.usable()) return false;
  struct winsize ws {};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0) read.window_size_ = {ws.ws_row, ws.ws_col};
  auto& numbers = read.numbers_;
  numbers[static_cast<std::size_t>(TerminalNumber::Lines)] =
      screen_size(read.window_size_[0], read.number(TerminalNumber::Lines), true);
  numbers[static_cast<std::size_t>(TerminalNumber::Cols)] =
      screen_size(read.window_size_[1], read.number(TerminalNumber::Cols), false);
  PaddingRules& padding = read.padding_;
  padding.xon = read.flag(TerminalFlag::Xon);
  padding.no_padding = std::getenv("NCURSES_NO_PADDING") != nullptr;
  padding.no_pad_character = read.flag(TerminalFlag::Npc);
  padding.pad_baud = read.number(TerminalNumber::Pb);
  const char* pad = read.raw(TerminalString::Pad);
  padding.pad_character = pad != nullptr ? pad[0] : '\0';
  // The line's speed is looked up only when a delay needs it.
  padding.baud = delays ? line_speed(fd) : 0;
  read.cup_ansi_ = std::strcmp(read.raw(TerminalString::Cup), "\033[%i%p1%d;%p2%dH") == 0;
  *this = std::move(read);
  return true;
}

// Like the library, no set-up for a generic or a hard-copy terminal, nor
// (ours) for one that cannot address the cursor, or whose cup means
// nothing filled in.
bool TerminalCapabilities::usable() const {
  if (flag(TerminalFlag::Gn) || flag(TerminalFlag::Hc) || !has(TerminalString::Cup)) return false;
  TerminfoVariables scratch;
  std::string probe;
  const int origin[9] = {};
  return fill_parameters(raw(TerminalString::Cup), origin, scratch, probe) == Filled::ok;
}

void TerminalCapabilities::expand(const char* s, std::string& out, bool always) const {
  if (s == nullptr) return;
  if (!has_delay(s)) {
    out += s;
    return;
  }
  append_padded(s, padding_, always, out);
}

std::string TerminalCapabilities::text(TerminalString c) const {
  // tputs pads the bell and the flash at any speed.
  const bool always = c == TerminalString::Bel || c == TerminalString::Flash;
  std::string out;
  expand(raw(c), out, always);
  return out;
}

bool TerminalCapabilities::has(TerminalString c) const {
  const char* s = raw(c);
  return s != nullptr && *s != '\0';
}

bool TerminalCapabilities::keeps_state(TerminalString c) const {
  return (stateful_ >> static_cast<unsigned>(c)) & 1u;
}

std::string TerminalCapabilities::filled(TerminalString c, TerminfoVariables& variables, int p1,
                                         int p2, int p3, int p4, int p5, int p6, int p7, int p8,
                                         int p9) const {
  const char* s = raw(c);
  if (s == nullptr || *s == '\0') return {};
  const int parameters[9] = {p1, p2, p3, p4, p5, p6, p7, p8, p9};
  std::string made, out;
  if (fill_parameters(s, parameters, variables, made) != Filled::ok) return {};
  expand(made.c_str(), out);
  return out;
}

std::string TerminalCapabilities::cursor_to(int row, int col, TerminfoVariables& variables) const {
  std::string out;
  if (cup_ansi_) {
    out += "\033[";
    append_number(out, row + 1);
    out += ';';
    append_number(out, col + 1);
    out += 'H';
  } else if (raw(TerminalString::Cup) != nullptr) {
    const int parameters[9] = {row, col};
    std::string made;
    if (fill_parameters(raw(TerminalString::Cup), parameters, variables, made) == Filled::ok)
      expand(made.c_str(), out);
  }
  return out;
}

}  // namespace qm
