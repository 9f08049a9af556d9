#include "platform/terminal/terminfo/parameters.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

constexpr int kDepth = 20;            // the library's stack
constexpr int kLargestWidth = 10000;  // beyond it the library drops the flags

bool digit(char c) { return c >= '0' && c <= '9'; }

int wrap(unsigned v) { return static_cast<int>(v); }

// What stands between a '%' and the character that says what to do:
// flags, width and precision, as the library reads them. A ':' allows a
// '-' flag; '+' is no flag here (it adds). Two dots or a number over
// kLargestWidth make the library drop them all.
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
      if (value > kLargestWidth) {
        f.dropped = true;
        value = kLargestWidth + 1;
      }
    }
  }
  f.end = s;
  f.plain = f.end == f.begin;
  return f;
}

// The printf format the library makes of a form and its conversion.
std::string printf_format(const Form& f, char conversion) {
  std::string spec = "%";
  if (!f.dropped)
    for (const char* p = f.begin; p != f.end; ++p)
      if (*p != ':') spec.push_back(*p);
  spec.push_back(conversion);
  return spec;
}

void append_signed(std::string& out, int n) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// Appends printf's text for `spec` and one argument (an int, or the empty
// string for %s).
template <typename T>
void append_printf(std::string& out, const std::string& spec, T value) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, spec.c_str(), value);
  if (n < 0) return;
  if (n < static_cast<int>(sizeof text)) {
    out.append(text, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  out.append(big.data(), static_cast<std::size_t>(n));
}

// What the library finds before it fills a string in: the highest %p
// number (0: none, the termcap style), how many parameters a termcap-style
// string takes (at most 2), and whether a parameter is taken as a string
// (%p then %s or %l).
struct Analysis {
  int popcount = 0;
  int taken = 0;
  bool string_parameter = false;
};

Analysis analyse(const char* format) {
  Analysis a;
  int last_pop = -1, level = -1;
  auto bump = [&] {
    if (level < 0 && a.taken < 2) ++a.taken;
  };
  const char* cp = format;
  while (*cp != '\0') {
    if (*cp == '%') {
      cp = read_form(cp + 1).end;
      switch (*cp) {
        case 'd':
        case 'o':
        case 'x':
        case 'X':
        case 'c':
          if (last_pop <= 0) bump();
          --level;
          last_pop = -1;
          break;
        case 'l':
        case 's':
          if (last_pop > 0) {
            --level;
            a.string_parameter = true;
          }
          bump();
          break;
        case 'p': {
          ++cp;
          const int i = static_cast<unsigned char>(*cp) - '0';
          if (i >= 0 && i <= 9) {
            ++level;
            last_pop = i;
            if (i > a.popcount) a.popcount = i;
          }
          break;
        }
        case 'P': ++cp; break;
        case 'g':
          ++level;
          ++cp;
          break;
        case '\'':
          ++level;
          last_pop = -1;
          if (cp[1] == '\0') return a;
          cp += 2;
          break;
        case '{':
          ++level;
          ++cp;
          while (digit(*cp)) ++cp;
          break;
        case '+':
        case '-':
        case '*':
        case '/':
        case 'm':
        case 'A':
        case 'O':
        case '&':
        case '|':
        case '^':
        case '=':
        case '<':
        case '>':
          bump();
          --level;
          last_pop = -1;
          break;
        case '!':
        case '~':
          bump();
          last_pop = -1;
          break;
        default: break;
      }
    }
    if (*cp != '\0') ++cp;
  }
  return a;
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

}  // namespace

Filled fill_parameters(const char* format, const int (&params)[9], TerminfoVariables& vars,
                       std::string& out) {
  const Analysis analysis = analyse(format);
  if (analysis.string_parameter) return Filled::undefined;
  const std::size_t start = out.size();
  // The library takes only as many parameters as the string refers to; the
  // others are 0 (seen through %i in the termcap style).
  const int taken = analysis.popcount > analysis.taken ? analysis.popcount : analysis.taken;
  int param[9];
  for (int k = 0; k < 9; ++k) param[k] = k < taken ? params[k] : 0;
  TerminfoVariables statics = vars;
  int dynamic[26] = {};
  int stack[kDepth] = {};
  int depth = 0;
  auto push = [&](int v) {
    if (depth < kDepth) stack[depth++] = v;  // the library drops what does not fit
  };
  auto pop = [&]() { return depth > 0 ? stack[--depth] : 0; };
  // Without %p the parameters stand on the stack, the first on top.
  const bool termcap = analysis.popcount == 0;
  if (termcap)
    for (int k = analysis.taken - 1; k >= 0; --k) push(param[k]);
  bool incremented = false;
  bool ended = false;  // a NUL sent: the library's string ends there
  auto put = [&](char c) {
    if (ended) return;
    if (c == '\0') ended = true;
    else out.push_back(c);
  };
  auto refuse = [&](Filled why) {
    out.resize(start);
    return why;
  };

  const char* cp = format;
  while (*cp != '\0') {
    if (*cp != '%') {
      put(*cp);
    } else {
      const Form form = read_form(cp + 1);
      cp = form.end;
      const char op = *cp;
      switch (op) {
        case '%': put('%'); break;
        case 'd':
        case 'o':
        case 'x':
        case 'X': {
          const int v = pop();
          if (ended) break;
          if (op == 'd' && (form.plain || form.dropped)) append_signed(out, v);
          else append_printf(out, printf_format(form, op), v);
          break;
        }
        case 'c': {
          const int v = pop();
          put(static_cast<char>(v == 0 ? 0200 : v));
          break;
        }
        case 's':
        case 'l':
          // The stack holds only numbers: a string taken from it is empty.
          if (depth <= 0) return refuse(Filled::undefined);
          --depth;
          if (op == 'l') push(0);
          else if (!ended && !form.plain && !form.dropped)
            append_printf(out, printf_format(form, 's'), "");
          break;
        case 'p': {
          ++cp;
          const int i = static_cast<unsigned char>(*cp) - '1';
          if (i >= 0 && i < 9) push(param[i]);
          break;
        }
        case 'P':
          ++cp;
          if (*cp >= 'A' && *cp <= 'Z') statics.statics[*cp - 'A'] = pop();
          else if (*cp >= 'a' && *cp <= 'z') dynamic[*cp - 'a'] = pop();
          break;
        case 'g':
          ++cp;
          if (*cp >= 'A' && *cp <= 'Z') push(statics.statics[*cp - 'A']);
          else if (*cp >= 'a' && *cp <= 'z') push(dynamic[*cp - 'a']);
          break;
        case '\'':
          ++cp;
          push(static_cast<unsigned char>(*cp));
          if (*cp != '\0') ++cp;  // the closing quote, whatever stands there
          break;
        case '{': {
          unsigned v = 0;
          ++cp;
          while (digit(*cp)) v = v * 10 + static_cast<unsigned>(*cp++ - '0');
          push(wrap(v));
          break;  // the character after the digits, normally '}', is passed over
        }
        case '+':
        case '-':
        case '*':
        case '/':
        case 'm':
        case 'A':
        case 'O':
        case '&':
        case '|':
        case '^':
        case '=':
        case '<':
        case '>': {
          const int y = pop(), x = pop();
          const auto ux = static_cast<unsigned>(x), uy = static_cast<unsigned>(y);
          switch (op) {
            case '+': push(wrap(ux + uy)); break;
            case '-': push(wrap(ux - uy)); break;
            case '*': push(wrap(ux * uy)); break;
            case '/':
            case 'm':
              if (y == -1 && x == INT_MIN) return refuse(Filled::undefined);
              push(y == 0 ? 0 : op == '/' ? x / y : x % y);
              break;
            case 'A': push(y != 0 && x != 0); break;
            case 'O': push(y != 0 || x != 0); break;
            case '&': push(x & y); break;
            case '|': push(x | y); break;
            case '^': push(x ^ y); break;
            case '=': push(x == y); break;
            case '<': push(x < y); break;
            default: push(x > y); break;
          }
          break;
        }
        case '!': push(pop() == 0); break;
        case '~': push(~pop()); break;
        case 'i':
          // Once, however often it stands; a termcap-style string has the
          // first two stack places set as well, as the library sets them.
          if (!incremented) {
            incremented = true;
            param[0] = wrap(static_cast<unsigned>(param[0]) + 1);
            param[1] = wrap(static_cast<unsigned>(param[1]) + 1);
            if (termcap) {
              stack[0] = param[0];
              stack[1] = param[1];
            }
          }
          break;
        case 't':
          if (pop() == 0) cp = skip_branch(cp, true);
          break;
        case 'e': cp = skip_branch(cp, false); break;
        default: break;  // %?, %; and what means nothing
      }
    }
    if (out.size() - start > kFilledLimit) return refuse(Filled::too_long);
    if (*cp == '\0') break;
    ++cp;
  }
  vars = statics;
  return Filled::ok;
}

}  // namespace qm
