#include "platform/terminal/termcaps.h"

#include <term.h>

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

void expand(const char* s, std::string& out) {
  if (s == nullptr) return;
  // A terminal with flow control needs no padding: its delays ("$<5>")
  // are dropped rather than sent as NUL bytes.
  if (tigetflag("xon") > 0) {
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

}  // namespace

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

std::string capabilitywith(const char* name, int p1, int p2, int p3, int p4, int p5, int p6,
                           int p7, int p8, int p9) {
  const char* s = lookup(name);
  if (s == nullptr || *s == '\0') return {};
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
    expand(tiparm(cupformat, row, col), out);
  }
  return out;
}

}  // namespace qm
