// The adding machine through its window: key sequences with their totals,
// memories, entry field, tape and bells; the colours of values and tape
// lines; typing the total ahead; and the printed tape.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "accessories/calculator_fixture.h"
#include "support/cases.h"
#include "support/screen_picture.h"

namespace {

using qmtest::AltB;
using qmtest::Backspace;
using qmtest::CalculatorTest;
using qmtest::Enter;
using qmtest::Esc;
using qmtest::F1;
using qmtest::F2;
using qmtest::F3;
using qmtest::field;
using qmtest::Up;

// Window at column 10: tape and total fields from column 13, memories and
// entry from column 34.
constexpr int kLeftField = 13, kRightField = 34;

TEST(CalculatorKeys, SequencesGiveTheirTotalsFieldsTapeAndBells) {
  struct Case {
    std::string keys;
    double total, entry, memory1;
    std::string entry_field, total_field, tape13, tape14;
    int bells;
  };
  const std::string none(15, ' ');
  const Case cases[] = {
      // 0 + 5 = 5, then 5 x 3.
      {"5+3*", 15, 3, 0, "              3", "          15.00", "+          5.00", "*          3.00",
       0},
      {"5*", 0, 5, 0, "              5", "           0.00", none, "*          5.00", 0},
      // "=" adds the entry once more; the second "=" adds nothing and
      // writes no tape line.
      {"5+==", 10, 0, 0, "              5", "          10.00", "+          5.00", "           5.00",
       0},
      // F1 "+": memory 1 (3) plus the total (7); total and tape unchanged.
      {"3" + F1 + "IC7+" + F1 + "+", 7, 7, 10, "              7", "           7.00", none,
       "+          7.00", 0},
      // A memory divided by a zero total is 0.
      {"3" + F1 + "I" + F1 + "/", 0, 3, 0, "              3", "           0.00", none, none, 0},
      // The total divided by a zero entry is 0.
      {"12+C/", 0, 0, 0, none, "           0.00", "+         12.00", "/          0.00", 0},
      // L clears entry, total and last operand, not the memories.
      {"5" + F1 + "I+L", 0, 0, 5, none, "           0.00", "+          5.00", "           0.00", 0},
      // A digit past D decimals, and a second point, ring and rebuild.
      {"12.503", 0, 12.5, 0, "          12.50", "           0.00", none, none, 1},
      {"1..", 0, 1, 0, "           1.00", "           0.00", none, none, 1},
      // D = 0: a point is taken, no digit after it; fields are 14 wide.
      {"d" + Enter + "12.5", 0, 12, 0, "             12", "             0 ", none, none, 1},
      // D = 6: one integer position in the value text.
      {"d6" + Enter + "12.5.", 0, 12.5, 0, "       ********", "       0.000000", none, none, 1},
      {"1234567890123456", 0, 123456789012345, 0, "   ************", "           0.00", none, none,
       1},
      // Backspace on an empty entry blanks only the field's first cell.
      {"123456789012345+" + Backspace, 123456789012345, 0, 0, " 23456789012345", "***************",
       none, "+**************", 0},
      {"12" + Backspace + "3", 0, 13, 0, "             13", "           0.00", none, none, 0},
      // Extended keys are no characters: Up is not "H", Alt-B not "0", and
      // F3 in memory mode is not "=" (which would clear the entry).
      {"5" + Up + "+", 5, 5, 0, "              5", "           5.00", none, "+          5.00", 0},
      {"5" + AltB + "+", 5, 5, 0, "              5", "           5.00", none, "+          5.00", 0},
      {"5" + F1 + F3 + "+", 5, 5, 0, "              5", "           5.00", none, "+          5.00",
       0},
      // F1 then "=": memory unchanged, the entry value still goes to 0.
      {"5" + F1 + "=", 0, 0, 0, "              5", "           0.00", none, none, 0},
      {"7", 0, 7, 0, "              7", "           0.00", none, none, 0},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    CalculatorTest t;
    t.run(c.keys);
    const qm::Screen& s = t.last();
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(t.calc.total, c.total);
    EXPECT_EQ(t.calc.entry, c.entry);
    EXPECT_EQ(t.calc.memory[0], c.memory1);
    EXPECT_EQ(t.result, c.total);
    EXPECT_EQ(field(s, 12, kRightField), c.entry_field);
    EXPECT_EQ(field(s, 17, kLeftField), c.total_field);
    EXPECT_EQ(field(s, 13, kLeftField), c.tape13);
    EXPECT_EQ(field(s, 14, kLeftField), c.tape14);
    EXPECT_EQ(t.platform.bells, c.bells);
  });
}

TEST(CalculatorKeys, RefusedKeyLeavesTheFieldUntilThePassAfter) {
  CalculatorTest t;
  t.run("1..");
  // The second point rang; the rebuilt text shows only after Enter's pass.
  EXPECT_EQ(field(t.at(3), 12, kRightField), "             1.");
  EXPECT_EQ(t.calc.entry_text, "           1.00");
  EXPECT_EQ(field(t.last(), 12, kRightField), "           1.00");
}

TEST(CalculatorKeys, ValuesAndTapeLinesInTheirColours) {
  CalculatorTest t;
  // ((0 + 5) x 3 / 8) - 2 = -0.125; memory 2 gets the total, memory 1
  // minus it; R recalls memory 2 into the entry.
  t.run("5+3*8/2-" + F2 + "+" + F1 + "-" + F2 + "R");
  const qm::Screen& s = t.last();
  struct Field {
    const char* what;
    int row, col;
    const char* text;
    int attribute;
  };
  const Field fields[] = {
      {"blank tape line", 10, kLeftField, "               ", 0x3F},
      {"tape +", 11, kLeftField, "+          5.00", 0x30},
      {"tape *", 12, kLeftField, "*          3.00", 0x31},
      {"tape /", 13, kLeftField, "/          8.00", 0x3E},
      {"tape -", 14, kLeftField, "-          2.00", 0x3C},
      {"total", 17, kLeftField, "          -0.13", 0x3C},
      {"memory 1", 3, kRightField, "           0.13", 0x31},
      {"memory 2", 5, kRightField, "          -0.13", 0x3C},
      {"entry", 12, kRightField, "          -0.13", 0x3C},
  };
  qmtest::for_cases(fields, [&](const Field& f) {
    EXPECT_TRUE(qmtest::matches(s, {.name = f.what,
                                    .top = f.row,
                                    .left = f.col,
                                    .text = {f.text},
                                    .attributes = {qmtest::run('a', 15)},
                                    .legend = {{'a', f.attribute}}}));
  });
  EXPECT_EQ(t.calc.memory[1], -0.125);
  EXPECT_EQ(t.calc.entry, -0.125);
}

TEST(CalculatorKeys, VTypesTheTotalAheadAndLeavesTheResultAlone) {
  CalculatorTest t;
  t.keys("1234.5+V");
  t.open();
  EXPECT_TRUE(t.calc.paste);
  EXPECT_EQ(t.result, -1) << "V does not write the caller's double";
  std::string typed;
  while (uint16_t k = t.console.poll_key()) typed += static_cast<char>(k);
  EXPECT_EQ(typed, "1234.50");
}

TEST(CalculatorKeys, VWithATotalTooLargeTypesNothing) {
  CalculatorTest t;
  // Ten integer digits do not fit the value text's nine at D = 2.
  t.keys("1234567890+V");
  t.open();
  EXPECT_EQ(t.calc.total, 1234567890);
  EXPECT_EQ(t.console.peek_key(), 0);
  EXPECT_EQ(t.result, -1);
}

TEST(CalculatorPrinter, TapeIsPrintedWhilePrintTapeIsOn) {
  CalculatorTest t;
  t.platform.printer_is_ready = true;
  t.run("P5+3*P2+L");
  EXPECT_EQ(t.platform.printed, "\r\n           5.00+\r\n           3.00*");
  EXPECT_TRUE(t.calc.printer_ready);
  EXPECT_FALSE(t.calc.print_tape);
}

TEST(CalculatorPrinter, NotReadyPrintsNothingAndPStillToggles) {
  CalculatorTest t;
  t.run("P5+");
  EXPECT_EQ(t.platform.attempts, 0);
  EXPECT_FALSE(t.calc.printer_ready);
  EXPECT_TRUE(t.calc.print_tape);

  // Ready at one opening, not at the next: the next prints nothing.
  CalculatorTest u;
  u.platform.printer_is_ready = true;
  u.run("P1+");
  u.platform.printer_is_ready = false;
  u.run("P2+");
  EXPECT_EQ(u.platform.attempts, 1);
  EXPECT_TRUE(u.calc.printer_ready);
  EXPECT_EQ(u.platform.printed, "\r\n           1.00+");
}

TEST(CalculatorPrinter, AFailedWriteEndsPrintingForTheOpening) {
  CalculatorTest t;
  t.platform.printer_is_ready = true;
  t.platform.fail_from = 2;
  t.run("P1+2+3+");
  EXPECT_EQ(t.platform.attempts, 2);
  EXPECT_EQ(t.platform.printed, "\r\n           1.00+");
  EXPECT_EQ(t.calc.total, 6) << "the screen tape goes on";
  EXPECT_EQ(field(t.last(), 14, kLeftField), "+          3.00");
}

}  // namespace
