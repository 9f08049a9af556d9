// The example configuration on a monochrome terminal, through the real run
// cycle: the highlight bar, the calendar's current day and the password
// field each look different from what stands around them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/terminal/termcolours.h"
#include "support/session.h"

namespace {

using qmtest::Session;
namespace key = qm::key;

// What a monochrome terminal can tell apart.
int look(uint8_t attr) {
  const qm::CellLook l = qm::celllook(attr, qm::ColourDepth::Mono);
  return (l.reverse ? 1 : 0) | (l.bold ? 2 : 0) | (l.underline ? 4 : 0) | (l.blink ? 8 : 0);
}

std::string exampleconfig() {
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/examples/config.mnu", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first cell at or after (row, col) on `row` that holds `text`.
int find(const qm::Screen& s, int row, const std::string& text) {
  return static_cast<int>(s.rowtext(row).find(text));
}

TEST(Monochrome, ExampleConfigurationKeepsWhatStandsOut) {
  const std::string config = exampleconfig();
  ASSERT_FALSE(config.empty());
  Session s("MB 5 10\r\nO One\r\nB echo one\r\nO Guarded\r\nP secret\r\nB echo two\r\nME\r\n",
            config);
  s.r.platform.colour = false;
  s.keys({key::kAltC, key::kEsc, key::kDown, key::kEnter, key::kEsc, key::kEnter, 'x'});
  try {
    s.run();  // ends waiting at the access-denied notice
  } catch (const qm::ScriptExhausted&) {
  }
  ASSERT_GE(s.r.platform.inputscreens.size(), 7u);

  // The bar on the first option, the second as any option.
  const qm::Screen& menu = s.at(0);
  int bar = -1, other = -1;
  for (int r = 0; r < qm::kRows; ++r) {
    if (find(menu, r, "One") >= 0) bar = r;
    if (find(menu, r, "Guarded") >= 0) other = r;
  }
  ASSERT_GE(bar, 0);
  ASSERT_GE(other, 0);
  const int col = find(menu, bar, "One");
  EXPECT_NE(look(menu.at(bar, col).attr), look(menu.at(other, col).attr)) << qmtest::dump(menu);

  // The calendar: the digits of its days in two attributes, the current
  // day's (two cells) looking different from the rest.
  const qm::Screen& cal = s.at(1);
  std::map<uint8_t, int> digits;
  for (int r = 1; r <= 21; ++r)
    for (int c = 0; c < qm::kCols; ++c)
      if (cal.at(r, c).ch >= '0' && cal.at(r, c).ch <= '9') ++digits[cal.at(r, c).attr];
  ASSERT_EQ(digits.size(), 2u) << qmtest::dump(cal);
  EXPECT_NE(look(digits.begin()->first), look(digits.rbegin()->first)) << qmtest::dump(cal);

  // The password box: its field against the box around it.
  const qm::Screen& pw = s.at(5);
  const int at = find(pw, 9, "Password:");
  ASSERT_GE(at, 0) << qmtest::dump(pw);
  EXPECT_NE(look(pw.at(11, at).attr), look(pw.at(10, at).attr)) << qmtest::dump(pw);
}

}  // namespace
