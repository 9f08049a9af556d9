// The location of an "MB" line: its three checks, the reading of its fields
// into the location slots and the clamping to the screen.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "errors/internal_error.h"
#include "menufile/menu_table.h"

namespace {

std::string refusal(const std::string& line) {
  try {
    qm::check_menu_location(line);
  } catch (const qm::FatalError& e) {
    return e.message;
  }
  return "";
}

TEST(MenuLocation, Checks) {
  EXPECT_EQ(qm::check_menu_location("MB 5 10"), "5 10");
  EXPECT_EQ(qm::check_menu_location("mb -5 +10 3"), "-5 +10 3");
  EXPECT_EQ(qm::check_menu_location(" \tMB 5 10  "), "5 10");
  EXPECT_EQ(qm::check_menu_location("MB 5\t\xE9"), "5\t\xE9");  // 8-bit codes are no letters
  EXPECT_EQ(refusal("MB"), "bad menu location specified");
  EXPECT_EQ(refusal("MB 5"), "bad menu location specified");
  EXPECT_EQ(refusal("  MB 5   "), "bad menu location specified");
  EXPECT_EQ(refusal("MB5 10"), "internal error in quilmoor - call for help");
  EXPECT_EQ(refusal("XY 5 10"), "internal error in quilmoor - call for help");
  EXPECT_EQ(refusal("MB 5 1O"), "alpha characters specified as menu location");
  EXPECT_EQ(refusal("MB 5 10 z"), "alpha characters specified as menu location");
  EXPECT_EQ(refusal("MBx 5 10"), "internal error in quilmoor - call for help");
}

struct LocationCase {
  std::string line;
  std::array<int, 3> expected;  // row, column, third number
};
void PrintTo(const LocationCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class MenuLocationParse : public testing::TestWithParam<LocationCase> {};

TEST_P(MenuLocationParse, FillsTheSlots) {
  qm::MenuTable t;
  t.menuloc = {7, 7, 7, 7};
  qm::parse_menu_location(t, GetParam().line);
  EXPECT_EQ((std::array<int, 3>{t.menuloc[0], t.menuloc[1], t.menuloc[2]}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    MenuLocation, MenuLocationParse,
    testing::Values(LocationCase{"MB 0 0", {2, 1, 0}}, LocationCase{"MB 25 75 4", {20, 70, 1}},
                    LocationCase{"MB 5 10 30", {5, 10, 16}},
                    LocationCase{"MB 5  10", {5, 1, 10}},  // an empty field shifts the rest
                    LocationCase{"MB 5 10", {5, 10, 0}}, LocationCase{"MB 7 12 3", {7, 12, 3}},
                    LocationCase{"MB 18 5 3", {18, 5, 3}}, LocationCase{"MB 19 5 3", {19, 5, 2}},
                    LocationCase{"MB -3 -4 -2", {2, 1, -2}},  // a negative third stays
                    LocationCase{"MB +5 +10 +1", {5, 10, 1}},
                    LocationCase{"MB 5-3 1+2 -", {5, 1, 0}},  // a sign or digit run ends a number
                    LocationCase{"MB 99999999999999999999 99999999999 9", {20, 70, 1}},
                    LocationCase{"MB -99999999999999999999 5 99999999", {2, 5, 19}},
                    LocationCase{"MB 5 10 1 2 3 4 5", {5, 10, 1}},  // extra fields left out
                    LocationCase{"MB 5" + std::string(200, ' ') + "10", {5, 1, 0}}));

TEST(MenuLocation, ScratchSlotAndRefusals) {
  qm::MenuTable t;
  qm::parse_menu_location(t, "MB 1 2 3 4");
  EXPECT_EQ(t.menuloc, (std::array<int, 4>{2, 2, 3, 4}));

  // The checks stop the parser with the same messages.
  EXPECT_THROW(qm::parse_menu_location(t, "MB 5"), qm::FatalError);
  try {
    qm::parse_menu_location(t, "MB 5 1O");
    FAIL();
  } catch (const qm::FatalError& e) {
    EXPECT_EQ(e.message, "alpha characters specified as menu location");
  }
}

}  // namespace
