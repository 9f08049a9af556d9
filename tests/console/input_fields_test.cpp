// The multi-field reader and the prompt list.
#include "console/input_fields.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/prompt_list.h"
#include "errors/internal_error.h"
#include "platform/headless/headless_platform.h"
#include "support/screen_picture.h"

namespace {

namespace key = qm::key;

// A date field and a time field as the date and time box places them.
std::vector<qm::InputField> date_and_time() {
  return {{10, 40, "D", "01/02/99", {}}, {11, 40, "@R 99:99:99", "081500", {}}};
}

std::string cells(const qm::Console& c, int row, int col, int n) {
  return c.screen.row_text(row).substr(static_cast<std::size_t>(col), static_cast<std::size_t>(n));
}

TEST(ConsoleInputFields, TypingADateAndATime) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  c.screen.standard = 0x5F;
  auto fields = date_and_time();
  p.keys("1231x99\r235959\r");
  qm::read_fields(c, fields, 0x70);
  EXPECT_EQ(fields[0].value, "12/31/99") << "the slashes are passed over, the x ignored";
  EXPECT_EQ(fields[1].value, "235959") << "the colons are shown, not kept";
  EXPECT_EQ(c.last_key(), key::kEnter);
  // The field left last stays in the field colour.
  EXPECT_TRUE(qmtest::matches(c.screen, {.name = "fields",
                                         .top = 10,
                                         .left = 40,
                                         .text = {"12/31/99", "23:59:59"},
                                         .attributes = {"........", "ffffffff"},
                                         .legend = {{'f', 0x70}}}));
  EXPECT_EQ(c.screen.standard, 0x5F) << "the standard colour is put back";
  EXPECT_EQ(p.pending(), 0u);
}

TEST(ConsoleInputFields, CursorKeysWithinAndBetweenFields) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  auto fields = date_and_time();
  // Typed one at a time: more than the 15 keys the buffer holds.
  p.key(key::kEnd, 1);
  p.key('5', 1);  // last year digit
  p.key(key::kHome, 1);
  p.key('0', 1);  // first month digit: unchanged
  p.key(key::kRight, 1);
  p.key('7', 1);  // the day's first digit, past the slash
  p.key(key::kBackspace, 1);
  p.key(key::kLeft, 1);
  p.key('3', 1);  // back over the slash to the month's second digit
  p.key(key::kTab, 1);
  p.key(key::kEnd, 1);
  p.key('9', 1);  // seconds
  p.key(key::kUp, 1);
  p.key(key::kEnd, 1);
  p.key(key::kLeft, 1);
  p.key('8', 1);  // back in the date field
  p.key(key::kDown, 1);
  p.key(key::kEnter, 1);
  qm::read_fields(c, fields, 0x70);
  EXPECT_EQ(fields[0].value, "03/72/85");
  EXPECT_EQ(fields[1].value, "081509");
  EXPECT_EQ(c.screen.cursor_row, 11);
}

TEST(ConsoleInputFields, EscEndsAndDropsTheEditsOfTheFieldBeingEdited) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  auto fields = date_and_time();
  p.keys("0303\r1");
  p.key(key::kEsc);
  qm::read_fields(c, fields, 0x70);
  EXPECT_EQ(c.last_key(), key::kEsc);
  EXPECT_EQ(fields[0].value, "03/03/99") << "a field left before Esc keeps its value";
  EXPECT_EQ(fields[1].value, "081500");
  EXPECT_EQ(cells(c, 11, 40, 8), "08:15:00");
}

TEST(ConsoleInputFields, FailingConditionRestoresAndStays) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  std::vector<std::string> checked;
  std::vector<qm::InputField> fields = {{19, 12, "9", "0", [&](const std::string& v) {
                                           checked.push_back(v);
                                           return v >= "0" && v <= "6";
                                         }}};
  p.keys("7\r");  // refused: back to 0, still in the field
  p.keys("\r");   // 0 passes and ends the read
  qm::read_fields(c, fields, 0x74);
  EXPECT_EQ(fields[0].value, "0");
  EXPECT_EQ(checked, (std::vector<std::string>{"7", "0"}));
  EXPECT_EQ(c.last_key(), key::kEnter);
  EXPECT_EQ(cells(c, 19, 12, 1), "0");

  // Between fields: the refused field keeps the input.
  auto two = date_and_time();
  two[0].valid = [](const std::string& v) { return qm::text_date(v) != 0; };
  p.keys("1332");
  p.key(key::kDown);  // 13/32/99 refused: back to 01/02/99
  p.keys("0704\r");   // still the date field
  p.keys("\r");
  qm::read_fields(c, two, 0x70);
  EXPECT_EQ(two[0].value, "07/04/99");
  EXPECT_EQ(two[1].value, "081500");
  EXPECT_EQ(p.pending(), 0u);
}

TEST(ConsoleInputFields, ShortValuesShowBlanks) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  std::vector<qm::InputField> fields = {{5, 5, "@R 99:99:99", "12", {}}, {6, 5, "99", "", {}}};
  p.keys("\r4\r");
  qm::read_fields(c, fields, 0x70);
  EXPECT_EQ(cells(c, 5, 5, 8), "12:  :  ");
  EXPECT_EQ(fields[0].value, "12    ");
  EXPECT_EQ(fields[1].value, "4 ");
}

TEST(ConsolePromptList, PlacesAndNumbers) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  c.screen.standard = 0x1E;
  qm::PromptList list;
  list.place(c, 12, 30, "Yes");
  list.place(c, 12, 40, "No");
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(cells(c, 12, 30, 13), "Yes       No ");
  EXPECT_EQ(c.screen.at(12, 41).attribute, 0x1E);
  EXPECT_EQ(list.at(2).col, 40);
  EXPECT_EQ(list.at(1).text, "Yes");
  for (int n : {0, 3}) {
    try {
      list.at(n);
      FAIL() << n;
    } catch (const qm::InternalError& e) {
      EXPECT_EQ(e.text, qm::errtext::kListEnd);
    }
  }
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_THROW(list.at(1), qm::InternalError);
}

}  // namespace
