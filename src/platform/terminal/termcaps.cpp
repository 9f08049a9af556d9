#include "platform/terminal/termcaps.h"

#include <sys/ioctl.h>
#include <term.h>  // tiparm only, for the forms fillparameters leaves

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/terminfofile.h"
#include "platform/terminal/terminfopadding.h"
#include "platform/terminal/terminfosearch.h"

namespace qm {

namespace {

// The entry set up, read into one of two buffers so that a failed set-up
// leaves the one before in use.
unsigned char entrybytes[2][kTerminfoLimit + 1];
int current = 0;
TerminfoEntry entry;
bool loaded = false;
int terminalfd = -1;
PaddingRules padding;
bool speedknown = false;  // the line's speed is looked up when a delay needs it

const char* lookup(const char* name) { return loaded ? terminfostring(entry, name) : nullptr; }

void expand(const char* s, std::string& out, bool always = false) {
  if (s == nullptr) return;
  if (!hasdelay(s)) {
    out += s;
    return;
  }
  if (!speedknown) {
    padding.baud = linespeed(terminalfd);
    speedknown = true;
  }
  appendpadded(s, padding, always, out);
}

std::string expand(const char* s, bool always = false) {
  std::string out;
  expand(s, out, always);
  return out;
}

// A positive number in LINES or COLUMNS (decimal, octal or hex), else -1.
int environmentsize(const char* variable) {
  const char* text = std::getenv(variable);
  if (text == nullptr || *text == '\0') return -1;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 0);
  if (errno != 0 || *end != '\0' || v <= 0 || v > INT_MAX) return -1;
  return static_cast<int>(v);
}

// The terminal's size as the terminfo library reports it after set-up:
// the terminal's own, LINES and COLUMNS over it, else the entry's, else
// 24 x 80.
int screensize(bool rows) {
  int n = -1;
  struct winsize ws {};
  if (ioctl(terminalfd, TIOCGWINSZ, &ws) == 0) n = rows ? ws.ws_row : ws.ws_col;
  const int fromenvironment = environmentsize(rows ? "LINES" : "COLUMNS");
  if (fromenvironment > 0) n = fromenvironment;
  if (n <= 0) n = terminfonumber(entry, rows ? "lines" : "cols");
  if (n <= 0) n = rows ? 24 : 80;
  return n;
}

const char* cupformat = nullptr;
bool cupansi = false;  // the common form, written without the interpreter

void appendsigned(std::string& out, int n) {
  if (n < 0) {
    out.push_back('-');
    const unsigned magnitude = 0u - static_cast<unsigned>(n);
    char digits[12];
    int k = 0;
    unsigned m = magnitude;
    do {
      digits[k++] = static_cast<char>('0' + m % 10);
      m /= 10;
    } while (m > 0);
    while (k > 0) out.push_back(digits[--k]);
    return;
  }
  appendnumber(out, n);
}

// Skips what a false %t leaves out: to its %e or %; (`elsetoo`), or what
// a %e leaves out, to its %;. `s` stands after the %t or %e.
const char* skipbranch(const char* s, bool elsetoo) {
  int level = 0;
  while (*s != '\0') {
    if (*s == '%') {
      ++s;
      if (*s == '?') {
        ++level;
      } else if (*s == ';') {
        if (level == 0) return s + 1;
        --level;
      } else if (*s == 'e' && elsetoo && level == 0) {
        return s + 1;
      }
    }
    if (*s != '\0') ++s;
  }
  return s;
}

// %[:][flags][width][.precision] then d, o, x or X, as printf writes it.
const char* formatted(const char* s, int value, std::string& out) {
  char spec[16] = "%";
  std::size_t k = 1;
  if (*s == ':') ++s;
  // Room is kept for the conversion and the terminating NUL.
  auto take = [&](const char* allowed) {
    while (*s != '\0' && std::strchr(allowed, *s) != nullptr) {
      if (k >= sizeof spec - 2) return false;
      spec[k++] = *s++;
    }
    return true;
  };
  if (!take("-+# ") || !take("0123456789")) return nullptr;
  if (*s == '.') {
    spec[k++] = *s++;  // take() left room for it
    if (!take("0123456789")) return nullptr;
  }
  if (*s == '\0' || std::strchr("doxX", *s) == nullptr) return nullptr;
  spec[k++] = *s;
  spec[k] = '\0';
  char text[64];
  const int n = std::snprintf(text, sizeof text, spec, value);
  if (n < 0 || n >= static_cast<int>(sizeof text)) return nullptr;
  out.append(text, static_cast<std::size_t>(n));
  return s + 1;
}

}  // namespace

bool fillparameters(const char* format, const int (&params)[9], std::string& out) {
  // Without %p the library takes the parameters in order, termcap's way.
  if (std::strchr(format, '%') != nullptr && std::strstr(format, "%p") == nullptr) {
    for (const char* p = format; (p = std::strchr(p, '%')) != nullptr; p += 2)
      if (p[1] != '%') return false;
  }
  int param[9];
  for (int k = 0; k < 9; ++k) param[k] = params[k];
  constexpr int kDepth = 20;  // the library's stack
  int stack[kDepth];
  int depth = 0;
  bool full = false, incremented = false;
  auto push = [&](int v) {
    if (depth < kDepth) stack[depth++] = v;
    else full = true;
  };
  auto pop = [&]() { return depth > 0 ? stack[--depth] : 0; };
  // Sums wrap as the library's ints do in practice, without overflow.
  auto wrap = [](long long v) { return static_cast<int>(static_cast<unsigned>(v)); };
  const char* s = format;
  while (*s != '\0') {
    if (*s != '%') {
      out.push_back(*s++);
      continue;
    }
    ++s;
    const char op = *s++;
    switch (op) {
      case '%': out.push_back('%'); break;
      case 'p':
        if (*s < '1' || *s > '9') return false;
        push(param[*s++ - '1']);
        break;
      case 'd': appendsigned(out, pop()); break;
      case 'c': {
        const int c = pop();
        if ((c & 0xFF) == 0) return false;  // the library sends NUL as 0200
        out.push_back(static_cast<char>(c));
        break;
      }
      case 'i':  // once, however often it stands
        if (!incremented) {
          ++param[0];
          ++param[1];
          incremented = true;
        }
        break;
      case '{': {
        long long v = 0;
        while (*s >= '0' && *s <= '9') {
          v = v * 10 + (*s++ - '0');
          if (v > INT_MAX) return false;
        }
        if (*s++ != '}') return false;
        push(wrap(v));
        break;
      }
      case '\'':
        if (s[0] == '\0' || s[1] != '\'') return false;
        push(static_cast<unsigned char>(s[0]));
        s += 2;
        break;
      case '+':
      case '-':
      case '*':
      case '/':
      case 'm':
      case '&':
      case '|':
      case '^':
      case '=':
      case '<':
      case '>':
      case 'A':
      case 'O': {
        const int y = pop(), x = pop();
        switch (op) {
          case '+': push(wrap(static_cast<long long>(x) + y)); break;
          case '-': push(wrap(static_cast<long long>(x) - y)); break;
          case '*': push(wrap(static_cast<long long>(x) * y)); break;
          case '/':
          case 'm':
            if (y == 0 || (y == -1 && x == INT_MIN)) return false;
            push(op == '/' ? x / y : x % y);
            break;
          case '&': push(x & y); break;
          case '|': push(x | y); break;
          case '^': push(x ^ y); break;
          case '=': push(x == y); break;
          case '<': push(x < y); break;
          case '>': push(x > y); break;
          case 'A': push(x && y); break;
          default: push(x || y); break;
        }
        break;
      }
      case '!': push(!pop()); break;
      case '~': push(~pop()); break;
      case '?': break;
      case 't':
        if (pop() == 0) s = skipbranch(s, true);
        break;
      case 'e': s = skipbranch(s, false); break;
      case ';': break;
      default:
        // A number with a width or flags, or a form left to the library.
        s = formatted(s - 1, pop(), out);
        if (s == nullptr) return false;
        break;
    }
    if (full) return false;
  }
  return true;
}

void appendnumber(std::string& out, int n) {
  char digits[12];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (k > 0) out.push_back(digits[--k]);
}

bool setupterminal(int fd, const char* name) {
  if (name == nullptr) name = std::getenv("TERM");
  const int next = 1 - current;
  TerminfoEntry found;
  if (!loadterminfo(name, terminfodirectories(terminfoenvironment(runssetid())), entrybytes[next],
                    found))
    return false;
  // Like the library, no set-up for a generic or a hard-copy terminal, nor
  // (ours) for one that cannot address the cursor.
  const char* cup = terminfostring(found, "cup");
  if (terminfoflag(found, "gn") || terminfoflag(found, "hc") || cup == nullptr || *cup == '\0')
    return false;
  current = next;
  entry = found;
  loaded = true;
  terminalfd = fd;
  padding = PaddingRules{};
  padding.xon = terminfoflag(entry, "xon");
  padding.nopadding = std::getenv("NCURSES_NO_PADDING") != nullptr;
  padding.nopadchar = terminfoflag(entry, "npc");
  padding.padbaud = terminfonumber(entry, "pb");
  const char* pad = terminfostring(entry, "pad");
  padding.padchar = pad != nullptr ? pad[0] : '\0';
  speedknown = false;
  cupformat = cup;
  cupansi = std::strcmp(cupformat, "\033[%i%p1%d;%p2%dH") == 0;
  return true;
}

std::string capability(const char* name) {
  // tputs pads the bell and the flash at any speed.
  const bool always = std::strcmp(name, "bel") == 0 || std::strcmp(name, "flash") == 0;
  return expand(lookup(name), always);
}

bool hascapability(const char* name) {
  const char* s = lookup(name);
  return s != nullptr && *s != '\0';
}

std::string capabilitywith(const char* name, int p1, int p2, int p3, int p4, int p5, int p6, int p7,
                           int p8, int p9) {
  const char* s = lookup(name);
  if (s == nullptr || *s == '\0') return {};
  const int params[9] = {p1, p2, p3, p4, p5, p6, p7, p8, p9};
  std::string filled;
  if (fillparameters(s, params, filled)) return expand(filled.c_str());
  return expand(tiparm(s, p1, p2, p3, p4, p5, p6, p7, p8, p9));
}

bool flagcapability(const char* name) { return loaded && terminfoflag(entry, name); }

int numbercapability(const char* name) {
  if (!loaded) return -1;
  if (std::strcmp(name, "lines") == 0) return screensize(true);
  if (std::strcmp(name, "cols") == 0) return screensize(false);
  return terminfonumber(entry, name);
}

std::string cursorto(int row, int col) {
  std::string out;
  if (cupansi) {
    out += "\033[";
    appendnumber(out, row + 1);
    out += ';';
    appendnumber(out, col + 1);
    out += 'H';
  } else if (cupformat != nullptr) {
    const int params[9] = {row, col};
    std::string filled;
    if (fillparameters(cupformat, params, filled)) expand(filled.c_str(), out);
    else expand(tiparm(cupformat, row, col), out);
  }
  return out;
}

}  // namespace qm
