// The console's write services for numbers and dates: each writes at the
// cursor in the standard attribute and leaves the cursor after its text.
#include "console/console.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace {

TEST(ConsoleWrites, NumbersAndDatesAtTheCursor) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  qm::Screen& s = c.screen;
  s.standard = 0x1E;
  s.position(3, 2);
  c.write_date(qm::pack_date(1999, 12, 31));
  c.write_field(-1.255, 12, 2);
  c.write_value(12.5, 8, 6);
  EXPECT_EQ(s.row_text(3).substr(0, 2 + 8 + 15 + 8 + 1), "  12/31/99          -1.26******** ");
  EXPECT_EQ(s.at(3, 2).attribute, 0x1E);
  EXPECT_EQ(s.at(3, 32).attribute, 0x1E);
  EXPECT_EQ(s.cursor_row, 3);
  EXPECT_EQ(s.cursor_column, 2 + 8 + 15 + 8);
}

}  // namespace
