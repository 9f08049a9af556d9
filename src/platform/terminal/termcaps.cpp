#include "platform/terminal/termcaps.h"

#include <term.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

std::string* collecting = nullptr;

int collect(int c) {
  collecting->push_back(static_cast<char>(c));
  return c;
}

char* lookup(const char* name) {
  char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

bool xon = false;  // the terminal set up has flow control

void expand(const char* s, std::string& out) {
  if (s == nullptr) return;
  // Without a delay ("$<5>") or a leading count of them, the string is
  // sent as it is.
  if ((*s < '0' || *s > '9') && std::strstr(s, "$<") == nullptr) {
    out += s;
    return;
  }
  // A terminal with flow control needs no padding: its delays are dropped
  // rather than sent as NUL bytes.
  if (xon) {
    for (const char* p = s; *p != '\0'; ++p) {
      if (p[0] == '$' && p[1] == '<') {
        const char* end = std::strchr(p, '>');
        if (end != nullptr) {
          p = end;
          continue;
        }
      }
      out.push_back(*p);
    }
    return;
  }
  collecting = &out;
  tputs(s, 1, collect);
  collecting = nullptr;
}

std::string expand(const char* s) {
  std::string out;
  expand(s, out);
  return out;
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
  int err = 0;
  TERMINAL* earlier = cur_term;
  if (setupterm(name, fd, &err) != 0) return false;
  // A second entry replaces the first: the first is freed.
  if (earlier != nullptr && earlier != cur_term) del_curterm(earlier);
  xon = tigetflag("xon") > 0;
  cupformat = lookup("cup");
  if (cupformat == nullptr || *cupformat == '\0') return false;
  cupansi = std::string(cupformat) == "\033[%i%p1%d;%p2%dH";
  return true;
}

std::string capability(const char* name) { return expand(lookup(name)); }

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

bool flagcapability(const char* name) { return tigetflag(name) > 0; }

int numbercapability(const char* name) {
  const int n = tigetnum(name);
  return n < 0 ? -1 : n;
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
