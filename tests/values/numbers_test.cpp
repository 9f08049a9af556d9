// Number texts: reading a number, the width-and-decimals text with its
// rounding half away from zero, and the calculator's field and value texts.
#include "values/numbers.h"

#include <gtest/gtest.h>

#include <limits>

#include "errors/internal_error.h"

namespace {

// The text shown in place of a number that does not fit.
std::string stars(std::size_t n) { return std::string(n, '*'); }

// Reading skips leading blanks and tabs, takes a sign, digits and one point, and stops at the
// first character that does not belong: "1.2.3" gives 1.2 and "1e5" gives 1, as exponents are not
// known. Without a digit straight after the sign or point the result is 0, so the caller cannot
// tell "abc" from "0".
TEST(ConsoleNumbers, TextNumber) {
  const std::pair<const char*, double> cases[] = {
      {"12.5", 12.5},
      {"   42", 42},
      {"-3", -3},
      {"+4", 4},
      {"  -0.25", -0.25},
      {".5", 0.5},
      {"-.5", -0.5},
      {"7.", 7},
      {"1.2.3", 1.2},
      {"12abc", 12},
      {"1e5", 1},
      {"  7 8", 7},
      {"\t9", 9},
      {"abc", 0},
      {"", 0},
      {"   ", 0},
      {"-", 0},
      {".", 0},
      {"- 5", 0},
      {"0012", 12},
      {"        12.50", 12.5},
      {"123456789012345", 123456789012345.0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(qm::text_number(text), value) << text;
}

// Rounding goes by the decimal value to 15 significant digits, not by the binary one: 2.675 is
// stored slightly low but still rounds up to 2.68. The width covers sign, point and decimals, and
// is checked after rounding, so 99.5 becomes 100 and overflows a width of 2.
TEST(ConsoleNumbers, NumberTextRoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.125, 6, 2, "  0.13"},
      {2.675, 6, 2, "  2.68"},  // 2.67499999... in binary
      {1.005, 6, 2, "  1.01"},
      {-0.005, 6, 2, " -0.01"},
      {-0.004, 6, 2, "  0.00"},  // no minus on a zero
      {-0.0, 4, 2, "0.00"},
      {0.0, 6, 2, "  0.00"},
      {1.5, 3, 0, "  2"},
      {2.5, 3, 0, "  3"},
      {-2.5, 3, 0, " -3"},
      {0.4, 1, 0, "0"},
      {0.5, 1, 0, "1"},
      {9.995, 5, 2, "10.00"},
      {0.0005, 6, 3, " 0.001"},
      {0.00049, 6, 3, " 0.000"},
      {1e-300, 6, 2, "  0.00"},
      {1234567.891, 12, 3, " 1234567.891"},
      {0.1, 19, 17, "0.10000000000000000"},  // 15 digits, then zeros
      {1e20, 22, 0, " 100000000000000000000"},
      {123.456, 6, 2, "123.46"},
      {123.456, 5, 2, "*****"},
      {-12.5, 5, 2, "*****"},  // the sign counts
      {99.5, 2, 0, "**"},      // 100 after rounding
      {std::numeric_limits<double>::infinity(), 6, 2, "******"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qm::number_text(c.value, c.width, c.decimals), c.text)
        << c.value << ":" << c.width << ":" << c.decimals;
}

// Here w counts only the integer part with its sign; the point and decimals come on top, so 12 and
// 2 give 12 + 1 + 2 = 15 characters. -99999999999 just fills the 12, and one more digit overflows.
// The overflow text is 15 asterisks in each layout, even where the number has only 14 places.
TEST(ConsoleNumbers, FieldText) {
  struct Case {
    double value;
    int w, d;
    std::string text;
  };
  const Case cases[] = {
      // Two decimals (W 12): 15 characters.
      {0, 12, 2, "           0.00"},
      {0.5, 12, 2, "           0.50"},
      {-0.5, 12, 2, "          -0.50"},
      {0.999, 12, 2, "           1.00"},
      {1234.5, 12, 2, "        1234.50"},
      {999999999999.0, 12, 2, "999999999999.00"},
      {-99999999999.0, 12, 2, "-99999999999.00"},
      {-999999999999.0, 12, 2, stars(15)},
      {1e12, 12, 2, stars(15)},
      // No decimals (W 14): 14 characters, 15 asterisks.
      {12.5, 14, 0, "            13"},
      {-12.5, 14, 0, "           -13"},
      {99999999999999.0, 14, 0, "99999999999999"},
      {1e14, 14, 0, stars(15)},
      // Six decimals (W 8).
      {12.5, 8, 6, "      12.500000"},
      {-1.0000005, 8, 6, "      -1.000001"},
      {99999999.0, 8, 6, "99999999.000000"},
      {99999999.9999999, 8, 6, stars(15)},  // rounds to nine integer digits
      {123456789.0, 8, 6, stars(15)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qm::field_text(c.value, c.w, c.d), c.text) << c.value << " W" << c.w << " D" << c.d;
}

// With decimals, w is the whole width here, unlike in field_text: 123456789.00 is exactly 12
// characters, and one more digit gives 12 asterisks. With 8 and 6 only one place is left before
// the point, so neither 12.5 nor -1.5 fits.
TEST(ConsoleNumbers, ValueText) {
  struct Case {
    double value;
    int w, d;
    std::string text;
  };
  const Case cases[] = {
      {12.5, 12, 2, "       12.50"},
      {-1.255, 12, 2, "       -1.26"},
      {0, 12, 2, "        0.00"},
      {123456789.0, 12, 2, "123456789.00"},
      {1234567890.0, 12, 2, stars(12)},
      {12.0, 14, 0, "            12"},
      {99999999999999.0, 14, 0, "99999999999999"},
      {1e14, 14, 0, stars(15)},  // without decimals the overflow is 15 wide
      {1.5, 8, 6, "1.500000"},
      {12.5, 8, 6, stars(8)},
      {-1.5, 8, 6, stars(8)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qm::value_text(c.value, c.w, c.d), c.text) << c.value << " W" << c.w << " D" << c.d;
}

TEST(ConsoleNumbers, DivideAndIntegerPart) {
  EXPECT_EQ(qm::divide(7, 2), 3.5);
  EXPECT_EQ(qm::divide(-9, 3), -3);
  try {
    qm::divide(1, 0);
    // Reached only if nothing was thrown; without it a quiet return would pass the test.
    FAIL() << "a zero divisor must raise";
  } catch (const qm::InternalError& e) {
    EXPECT_EQ(e.text, qm::errtext::kDivide);
  }
  // Negative zero compares equal to zero, so it is refused too, even with a zero dividend.
  EXPECT_THROW(qm::divide(0, -0.0), qm::InternalError);
  // Cuts toward zero and does not round down: -2.7 gives -2, where a floor would give -3.
  EXPECT_EQ(qm::integer_part(2.7), 2);
  EXPECT_EQ(qm::integer_part(-2.7), -2);
  EXPECT_EQ(qm::integer_part(-0.5), 0);
  // At this size a double still holds the half, so there is a fraction to cut, and the result is
  // far beyond a 32-bit integer.
  EXPECT_EQ(qm::integer_part(1e15 + 0.5), 1e15);
}

}  // namespace
