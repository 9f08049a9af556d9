#include "platform/terminal/termcaps.h"

#include "platform/terminal/cursesinclude.h"
#include <term.h>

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

std::string expand(const char* s) {
  std::string out;
  if (s == nullptr) return out;
  collecting = &out;
  tputs(s, 1, collect);
  collecting = nullptr;
  return out;
}

}  // namespace

std::string capability(const char* name) { return expand(lookup(name)); }

bool hascapability(const char* name) {
  const char* s = lookup(name);
  return s != nullptr && *s != '\0';
}

std::string cursorto(int row, int col) {
  const char* cup = lookup("cup");
  if (cup == nullptr) return {};
  return expand(tiparm(cup, row, col));
}

void blankcapability(const char* name) {
  // The entry's strings are shared by every copy ncurses keeps of it, so
  // emptying the text in place reaches them all.
  if (char* s = lookup(name)) *s = '\0';
}

}  // namespace qm
