// Number conversions on 8-byte doubles: text to number, and number to text
// with a width and decimals, rounded half away from zero, asterisks when the
// value does not fit.
#pragma once

#include <string>

namespace qm {

// Leading blanks skipped, optional sign, digits and one point; a text
// without digits gives 0.
double text_number(const std::string& text);

// The value in `width` characters with `decimals` decimals (right-aligned),
// or `width` asterisks when it does not fit.
std::string number_text(double value, int width, int decimals);

// The calculator's field text: the integer part in W positions, then a
// point and D decimals when D > 0; W + D + 1 asterisks when it does not fit.
std::string field_text(double value, int w, int d);
// The value text: the number in a total width of W; W asterisks when it
// does not fit (W + 1 without decimals, as wide as the field text's).
std::string value_text(double value, int w, int d);

// Division; a zero divisor is an internal error.
double divide(double a, double b);
// Integer part, truncated toward zero.
double integer_part(double value);

}  // namespace qm
