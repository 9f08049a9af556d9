// Filling in the parameters of a terminfo string: the whole parameter
// language (%p1 ... %p9, %P and %g with static and dynamic variables, %d,
// %o, %x, %X, %c, %s and %l, %i, %{n}, %'c', arithmetic, bit and logical
// operators, %? %t %e %; nested, printf forms with flags, width and
// precision), read as the terminfo library reads it, malformed forms and
// termcap-style strings (no %p: the parameters taken in order) included.
#pragma once

#include <cstddef>
#include <string>

namespace qm {

// The longest string filled in that is kept: longer ones are nonsense (a
// terminal string needs a few dozen bytes), and the library's widths and
// precisions (at most 10000) allow them only by repetition.
constexpr std::size_t kFilledLimit = 32768;

// The static variables (%PA ... %PZ): kept with the terminal from one
// string to the next, as the library keeps them. The dynamic ones (%Pa ...
// %Pz) start at 0 in every string.
struct TerminfoVariables {
  int statics[26] = {};
};

enum class Filled {
  ok,
  // Longer than kFilledLimit.
  too_long,
  // What the library makes of it is undefined: a parameter taken as a
  // string (the shell passes only numbers, which the library would read as
  // pointers), a string taken from an empty stack (the library then writes
  // before its stack), INT_MIN divided by -1 (a trap).
  undefined,
};

// Appends the string with its parameters filled in to `out`, ending where
// the library's ends (at a NUL from %c). Only when ok are `out` and `variables`
// changed.
Filled fill_parameters(const char* format, const int (&parameters)[9], TerminfoVariables& variables,
                       std::string& out);

// Whether the string reads or sets a static variable (%g or %P of A ... Z),
// so that what it makes depends on the strings filled in before it.
bool uses_static_variables(const char* format);

// A number in decimal, as escape sequences write it.
void append_number(std::string& out, int n);

}  // namespace qm
