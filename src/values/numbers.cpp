#include "values/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "errors/internal_error.h"

namespace qm {

namespace {

// The value with `decimals` decimals, unpadded, or nothing when it is not a
// finite number. Works on the 15 significant decimal digits of the value, so
// that 2.675 rounds to 2.68 as written, not as stored in binary.
std::optional<std::string> plain_text(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  if (decimals < 0) decimals = 0;
  char printed[64];
  // The C locale's point: the program never changes LC_NUMERIC.
  const int n = std::snprintf(printed, sizeof printed, "%.14e", std::fabs(value));
  const std::string scientific_text(printed, static_cast<std::size_t>(n));  // d.ddddddddddddde+XX
  std::string digits = scientific_text.substr(0, 1) + scientific_text.substr(2, 14);
  const int exponent = std::stoi(scientific_text.substr(17));
  int point = exponent + 1;  // digits before the decimal point

  // Keep the digits up to the wanted decimal, rounding half away from zero.
  const int keep = point + decimals;
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      for (; i >= 0; --i) {
        char& c = digits[static_cast<std::size_t>(i)];
        if (c == '9') {
          c = '0';
        } else {
          ++c;
          break;
        }
      }
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
  }

  auto digit_at = [&](int i) {
    return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                         : '0';
  };
  std::string integer_part;
  for (int i = 0; i < point; ++i) integer_part += digit_at(i);
  const std::size_t first = integer_part.find_first_not_of('0');
  integer_part = first == std::string::npos ? "0" : integer_part.substr(first);
  std::string frac;
  for (int i = 0; i < decimals; ++i) frac += digit_at(point + i);

  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = (std::signbit(value) && !zero) ? "-" : "";
  out += integer_part;
  if (decimals > 0) out += "." + frac;
  return out;
}

std::string fitted(const std::optional<std::string>& text, int width, int stars) {
  if (!text || static_cast<int>(text->size()) > width)
    return std::string(static_cast<std::size_t>(stars > 0 ? stars : 0), '*');
  return std::string(static_cast<std::size_t>(width) - text->size(), ' ') + *text;
}

}  // namespace

double text_number(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string s;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') s += '-';
    ++i;
  }
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    s += c;
  }
  if (!digits) return 0;
  // strtod reads the C locale's point: the program never changes LC_NUMERIC.
  return std::strtod(s.c_str(), nullptr);
}

std::string number_text(double value, int width, int decimals) {
  return fitted(plain_text(value, decimals), width, width);
}

std::string field_text(double value, int w, int d) {
  const int width = d > 0 ? w + 1 + d : w;
  return fitted(plain_text(value, d), width, w + d + 1);
}

std::string value_text(double value, int w, int d) {
  // Without decimals the overflow text is one wider, as the field text's is.
  return fitted(plain_text(value, d), w, d > 0 ? w : w + 1);
}

double divide(double a, double b) {
  if (b == 0) internal_error(errtext::kDivide);
  return a / b;
}

double integer_part(double value) { return std::trunc(value); }

}  // namespace qm
