#include "platform/terminal/termcaps.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/terminfofile.h"
#include "platform/terminal/terminfopadding.h"
#include "platform/terminal/terminfoparams.h"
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
  return n > kLargestSize ? kLargestSize : n;
}

const char* cupformat = nullptr;
bool cupansi = false;  // the common form, written without the interpreter
TerminfoVariables variables;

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

bool loadterminal(int fd, const char* name) {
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
  // A cup that means nothing filled in is none.
  TerminfoVariables scratch;
  std::string probe;
  const int origin[9] = {};
  if (fillparameters(cup, origin, scratch, probe) != Filled::ok) return false;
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
  variables = TerminfoVariables{};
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
  if (fillparameters(s, params, variables, filled) != Filled::ok) return {};
  return expand(filled.c_str());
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
    if (fillparameters(cupformat, params, variables, filled) == Filled::ok)
      expand(filled.c_str(), out);
  }
  return out;
}

}  // namespace qm
