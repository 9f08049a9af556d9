#include "platform/terminal/terminfo/parameters.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

constexpr int kDepth = 20;        // the library's stack
constexpr int kMaxWidth = 10000;  // beyond it the library drops the flags

bool digit(char c) { return c >= '0' && c <= '9'; }

int wrap(unsigned v) { return static_cast<int>(v); }

// What stands between a '%' and the character that says what to do:
// flags, width and precision, as the library reads them. A ':' allows a
// '-' flag; '+' is no flag here (it adds). Two dots or a number over
// kMaxWidth make the library drop them all.
struct Form {
  const char* begin = nullptr;  // after the '%'
  const char* end = nullptr;    // the character that says what to do (or the NUL)
  bool plain = true;            // nothing between
  bool dropped = false;
};

// What each character means inside a form.
enum : unsigned char { kStop, kDot, kColon, kMinus, kDigit, kFlag };

constexpr std::array<unsigned char, 256> kFormChars = [] {
  std::array<unsigned char, 256> t{};
  t['.'] = kDot;
  t[':'] = kColon;
  t['-'] = kMinus;
  t['#'] = kFlag;
  t[' '] = kFlag;
  for (char c = '0'; c <= '9'; ++c) t[static_cast<unsigned char>(c)] = kDigit;
  return t;
}();

Form read_form(const char* s) {
  Form f;
  f.begin = s;
  f.end = s;
  // Most forms have nothing between.
  if (kFormChars[static_cast<unsigned char>(*s)] == kStop) return f;
  bool allow_minus = false, dot = false;
  int value = 0;
  for (; *s != '\0'; ++s) {
    const char c = *s;
    const unsigned char kind = kFormChars[static_cast<unsigned char>(c)];
    if (kind == kStop) break;
    if (kind == kDot) {
      if (dot) f.dropped = true;
      dot = true;
      value = 0;
    } else if (kind == kColon) {
      allow_minus = true;
    } else if (kind == kMinus) {
      if (!allow_minus) break;
    } else if (kind == kDigit) {
      value = value * 10 + (c - '0');
      if (value > kMaxWidth) {
        f.dropped = true;
        value = kMaxWidth + 1;
      }
    }
  }
  f.end = s;
  f.plain = f.end == f.begin;
  return f;
}

// The printf directive the library makes of a form and its conversion.
std::string printf_format(const Form& f, char conversion) {
  std::string directive = "%";
  if (!f.dropped)
    for (const char* p = f.begin; p != f.end; ++p)
      if (*p != ':') directive.push_back(*p);
  directive.push_back(conversion);
  return directive;
}

// Appends printf's text for `directive` and one argument (an int, or the empty
// string for %s).
template <typename T>
void append_printf(std::string& out, const std::string& directive, T value) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, directive.c_str(), value);
  if (n < 0) return;
  if (n < static_cast<int>(sizeof text)) {
    out.append(text, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), directive.c_str(), value);
  out.append(big.data(), static_cast<std::size_t>(n));
}

// What the character after a '%' and its form asks for.
enum class Operation : unsigned char {
  nothing,             // %?, %; and what means nothing
  percent,             // %%
  number,              // %d %o %x %X
  character,           // %c
  string,              // %s %l
  parameter,           // %p1 ... %p9
  set_variable,        // %P
  get_variable,        // %g
  character_constant,  // %'c'
  integer_constant,    // %{n}
  binary,              // + - * / m A O & | ^ = < >
  logical_not,         // %!
  complement,          // %~
  increment,           // %i
  then_branch,         // %t
  else_branch,         // %e
};

constexpr std::array<Operation, 256> kOperations = [] {
  std::array<Operation, 256> t{};
  auto set = [&t](const char* chars, Operation operation) {
    for (; *chars != '\0'; ++chars) t[static_cast<unsigned char>(*chars)] = operation;
  };
  set("%", Operation::percent);
  set("doxX", Operation::number);
  set("c", Operation::character);
  set("sl", Operation::string);
  set("p", Operation::parameter);
  set("P", Operation::set_variable);
  set("g", Operation::get_variable);
  set("'", Operation::character_constant);
  set("{", Operation::integer_constant);
  set("+-*/mAO&|^=<>", Operation::binary);
  set("!", Operation::logical_not);
  set("~", Operation::complement);
  set("i", Operation::increment);
  set("t", Operation::then_branch);
  set("e", Operation::else_branch);
  return t;
}();

Operation operation_of(char c) { return kOperations[static_cast<unsigned char>(c)]; }

const char* skip_digits(const char* s) {
  while (digit(*s)) ++s;
  return s;
}

// What the library finds before it fills a string in: the highest %p
// number (0: none, the termcap style), how many parameters a termcap-style
// string takes (at most 2), and whether a parameter is taken as a string
// (%p then %s or %l).
struct Analysis {
  int popcount = 0;
  int taken = 0;
  bool string_parameter = false;
  bool static_variables = false;  // %P or %g of A ... Z
};

// The analysis while it runs: the last %p number (-1 when something else
// came after it) and how far the stack stands above the parameters.
struct Analysing {
  Analysis analysis;
  int last_pop = -1;
  int level = -1;
};

// A termcap-style string takes a parameter where it uses one the stack
// does not hold yet.
void count_termcap_parameter(Analysing& a) {
  if (a.level < 0 && a.analysis.taken < 2) ++a.analysis.taken;
}

void analyse_printing(Analysing& a) {
  if (a.last_pop <= 0) count_termcap_parameter(a);
  --a.level;
  a.last_pop = -1;
}

void analyse_string(Analysing& a) {
  if (a.last_pop > 0) {
    --a.level;
    a.analysis.string_parameter = true;
  }
  count_termcap_parameter(a);
}

// `s` stands on the parameter's digit; returns it.
const char* analyse_parameter(const char* s, Analysing& a) {
  const int i = static_cast<unsigned char>(*s) - '0';
  if (i >= 0 && i <= 9) {
    ++a.level;
    a.last_pop = i;
    if (i > a.analysis.popcount) a.analysis.popcount = i;
  }
  return s;
}

// `s` stands on the character after the quote; returns the closing quote's
// place, or the NUL.
const char* analyse_character_constant(const char* s, Analysing& a) {
  ++a.level;
  a.last_pop = -1;
  return *s == '\0' ? s : s + 1;
}

void analyse_operator(Analysing& a, bool binary) {
  count_termcap_parameter(a);
  if (binary) --a.level;
  a.last_pop = -1;
}

// `s` stands on a '%'; returns the last character of what it asks for.
const char* analyse_operation(const char* s, Analysing& a) {
  s = read_form(s + 1).end;
  switch (operation_of(*s)) {
    case Operation::number:
    case Operation::character: analyse_printing(a); break;
    case Operation::string: analyse_string(a); break;
    case Operation::parameter: return analyse_parameter(s + 1, a);
    case Operation::set_variable:
    case Operation::get_variable:
      if (s[1] >= 'A' && s[1] <= 'Z') a.analysis.static_variables = true;
      if (operation_of(*s) == Operation::get_variable) ++a.level;
      return s + 1;
    case Operation::character_constant: return analyse_character_constant(s + 1, a);
    case Operation::integer_constant: ++a.level; return skip_digits(s + 1);
    case Operation::binary: analyse_operator(a, true); break;
    case Operation::logical_not:
    case Operation::complement: analyse_operator(a, false); break;
    default: break;
  }
  return s;
}

Analysis analyse(const char* format) {
  Analysing a;
  for (const char* s = format; *s != '\0'; ++s) {
    if (*s == '%') s = analyse_operation(s, a);
    if (*s == '\0') break;
  }
  return a.analysis;
}

// Skips what a false %t leaves out, to its %e or %; (`else_too`), or what a
// %e leaves out, to its %;: `s` stands on the 't' or 'e', and is left on
// the 'e' or ';' found, or the NUL.
const char* skip_branch(const char* s, bool else_too) {
  ++s;
  int level = 0;
  while (*s != '\0') {
    if (*s == '%') {
      ++s;
      if (*s == '?') {
        ++level;
      } else if (*s == ';') {
        if (level == 0) break;
        --level;
      } else if (*s == 'e' && else_too && level == 0) {
        break;
      }
    }
    if (*s != '\0') ++s;
  }
  return s;
}

// The interpreter's state while it fills a string in.
struct Filling {
  int parameters[9] = {};
  TerminfoVariables static_variables;
  int dynamic_variables[26] = {};
  int stack[kDepth] = {};
  int depth = 0;
  bool termcap = false;      // no %p: the parameters stand on the stack
  bool incremented = false;  // %i done
  bool ended = false;        // a NUL sent: the library's string ends there
};

void push(Filling& f, int v) {
  if (f.depth < kDepth) f.stack[f.depth++] = v;  // the library drops what does not fit
}

int pop(Filling& f) { return f.depth > 0 ? f.stack[--f.depth] : 0; }

void put(Filling& f, char c, std::string& out) {
  if (f.ended) return;
  if (c == '\0') f.ended = true;
  else out.push_back(c);
}

Filling start_filling(const Analysis& analysis, const int (&parameters)[9],
                      const TerminfoVariables& variables) {
  Filling f;
  // The library takes only as many parameters as the string refers to; the
  // others are 0 (seen through %i in the termcap style).
  const int taken = analysis.popcount > analysis.taken ? analysis.popcount : analysis.taken;
  for (int k = 0; k < taken && k < 9; ++k) f.parameters[k] = parameters[k];
  f.static_variables = variables;
  // Without %p the parameters stand on the stack, the first on top.
  f.termcap = analysis.popcount == 0;
  if (f.termcap)
    for (int k = analysis.taken - 1; k >= 0; --k) push(f, f.parameters[k]);
  return f;
}

void fill_number(Filling& f, const Form& form, char conversion, std::string& out) {
  const int v = pop(f);
  if (f.ended) return;
  if (conversion == 'd' && (form.plain || form.dropped)) append_number(out, v);
  else append_printf(out, printf_format(form, conversion), v);
}

void fill_character(Filling& f, std::string& out) {
  const int v = pop(f);
  put(f, static_cast<char>(v == 0 ? 0200 : v), out);
}

// False when the stack is empty: the library then takes the string from
// before its stack.
bool fill_string(Filling& f, const Form& form, char conversion, std::string& out) {
  // The stack holds only numbers: a string taken from it is empty.
  if (f.depth <= 0) return false;
  --f.depth;
  if (conversion == 'l') push(f, 0);
  else if (!f.ended && !form.plain && !form.dropped)
    append_printf(out, printf_format(form, 's'), "");
  return true;
}

// `s` stands on the parameter's digit; returns it.
const char* push_parameter(Filling& f, const char* s) {
  const int i = static_cast<unsigned char>(*s) - '1';
  if (i >= 0 && i < 9) push(f, f.parameters[i]);
  return s;
}

// The variable named by `c`, or null when `c` names none.
int* variable(Filling& f, char c) {
  if (c >= 'A' && c <= 'Z') return &f.static_variables.statics[c - 'A'];
  if (c >= 'a' && c <= 'z') return &f.dynamic_variables[c - 'a'];
  return nullptr;
}

// `s` stands on the variable's name; returns it.
const char* set_variable(Filling& f, const char* s) {
  if (int* v = variable(f, *s)) *v = pop(f);
  return s;
}

const char* get_variable(Filling& f, const char* s) {
  if (const int* v = variable(f, *s)) push(f, *v);
  return s;
}

// `s` stands on the character after the quote; returns the closing quote's
// place (whatever stands there), or the NUL.
const char* push_character_constant(Filling& f, const char* s) {
  push(f, static_cast<unsigned char>(*s));
  return *s == '\0' ? s : s + 1;
}

// `s` stands on the first digit; returns the character after the digits,
// normally '}', which is passed over.
const char* push_integer_constant(Filling& f, const char* s) {
  unsigned v = 0;
  for (; digit(*s); ++s) v = v * 10 + static_cast<unsigned>(*s - '0');
  push(f, wrap(v));
  return s;
}

// The arithmetic wraps, as the library's does on the machines it runs on.
int binary_result(char op, int x, int y) {
  const auto ux = static_cast<unsigned>(x), uy = static_cast<unsigned>(y);
  switch (op) {
    case '+': return wrap(ux + uy);
    case '-': return wrap(ux - uy);
    case '*': return wrap(ux * uy);
    case '/': return y == 0 ? 0 : x / y;
    case 'm': return y == 0 ? 0 : x % y;
    case 'A': return y != 0 && x != 0;
    case 'O': return y != 0 || x != 0;
    case '&': return x & y;
    case '|': return x | y;
    case '^': return x ^ y;
    case '=': return x == y;
    case '<': return x < y;
    default: return x > y;
  }
}

// False for INT_MIN divided by -1, which traps.
bool apply_binary(Filling& f, char op) {
  const int y = pop(f), x = pop(f);
  if ((op == '/' || op == 'm') && y == -1 && x == INT_MIN) return false;
  push(f, binary_result(op, x, y));
  return true;
}

// Once, however often %i stands; a termcap-style string has the first two
// stack places set as well, as the library sets them.
void increment_parameters(Filling& f) {
  if (f.incremented) return;
  f.incremented = true;
  f.parameters[0] = wrap(static_cast<unsigned>(f.parameters[0]) + 1);
  f.parameters[1] = wrap(static_cast<unsigned>(f.parameters[1]) + 1);
  if (f.termcap) {
    f.stack[0] = f.parameters[0];
    f.stack[1] = f.parameters[1];
  }
}

// `s` stands on a '%'; returns the last character of what it asks for, or
// null when what the library makes of it is undefined.
const char* fill_operation(const char* s, Filling& f, std::string& out) {
  const Form form = read_form(s + 1);
  s = form.end;
  const char op = *s;
  switch (operation_of(op)) {
    case Operation::nothing: break;
    case Operation::percent: put(f, '%', out); break;
    case Operation::number: fill_number(f, form, op, out); break;
    case Operation::character: fill_character(f, out); break;
    case Operation::string: return fill_string(f, form, op, out) ? s : nullptr;
    case Operation::parameter: return push_parameter(f, s + 1);
    case Operation::set_variable: return set_variable(f, s + 1);
    case Operation::get_variable: return get_variable(f, s + 1);
    case Operation::character_constant: return push_character_constant(f, s + 1);
    case Operation::integer_constant: return push_integer_constant(f, s + 1);
    case Operation::binary: return apply_binary(f, op) ? s : nullptr;
    case Operation::logical_not: push(f, pop(f) == 0); break;
    case Operation::complement: push(f, ~pop(f)); break;
    case Operation::increment: increment_parameters(f); break;
    case Operation::then_branch: return pop(f) == 0 ? skip_branch(s, true) : s;
    case Operation::else_branch: return skip_branch(s, false);
  }
  return s;
}

Filled interpret(const char* format, Filling& f, std::string& out) {
  const std::size_t start = out.size();
  for (const char* s = format; *s != '\0'; ++s) {
    if (*s != '%') {
      put(f, *s, out);
    } else {
      s = fill_operation(s, f, out);
      if (s == nullptr) return Filled::undefined;
    }
    if (out.size() - start > kFilledLimit) return Filled::too_long;
    if (*s == '\0') break;
  }
  return Filled::ok;
}

}  // namespace

void append_number(std::string& out, int n) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

bool uses_static_variables(const char* format) { return analyse(format).static_variables; }

Filled fill_parameters(const char* format, const int (&parameters)[9], TerminfoVariables& variables,
                       std::string& out) {
  const Analysis analysis = analyse(format);
  if (analysis.string_parameter) return Filled::undefined;
  Filling filling = start_filling(analysis, parameters, variables);
  const std::size_t start = out.size();
  const Filled filled = interpret(format, filling, out);
  if (filled != Filled::ok) {
    out.resize(start);
    return filled;
  }
  variables = filling.static_variables;
  return Filled::ok;
}

}  // namespace qm
