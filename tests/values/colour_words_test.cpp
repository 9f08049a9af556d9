// The set-colours vocabulary and the set-colours service built on it.
#include "values/colour_words.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "platform/headless/headless_platform.h"

namespace {

TEST(ConsoleColourWords, AttributeOfEachWord) {
  struct Case {
    const char* setting;
    int attribute;  // -1: refused
  };
  // "i" already fills the background bits with 0x70, so a background named after it adds nothing:
  // 0x70 | 0x40 is still 0x70. A "+" after the slash is dropped because no bit is left for a
  // bright background, while "*" there refuses the whole setting.
  const Case cases[] = {
      // The eight colours, no "/": black background.
      {"n", 0x00},
      {"b", 0x01},
      {"g", 0x02},
      {"bg", 0x03},
      {"r", 0x04},
      {"rb", 0x05},
      {"gr", 0x06},
      {"w", 0x07},
      // Bright and blink in the foreground, in either order.
      {"w+", 0x0F},
      {"gr+", 0x0E},
      {"w*", 0x87},
      {"w+*", 0x8F},
      {"w*+", 0x8F},
      {"gr+*/b", 0x9E},
      {"rb+/gr", 0x6D},
      // Backgrounds: "+" ignored, "*" refused.
      {"w/b", 0x17},
      {"w+/b", 0x1F},
      {"n/w", 0x70},
      {"n/w+", 0x70},
      {"w/b+", 0x17},
      {"gr+/gr+", 0x6E},
      {"w/b*", -1},
      // u, u+, i, x.
      {"u", 0x01},
      {"u+", 0x09},
      {"u/w", 0x71},
      {"w/u", 0x17},
      {"w/u+", 0x17},
      {"i", 0x70},
      {"i/b", 0x70},
      {"i/r", 0x70 | 0x40},
      {"w/i", 0x77},
      {"x", 0x00},
      {"x/b", 0x10},
      {"w/x", 0x07},
      {"i+", -1},
      {"x*", -1},
      // Case, blanks and tabs do not matter.
      {"N/BG", 0x30},
      {" w + / b ", 0x1F},
      {"w\t/\tb", 0x17},
      {"GR+", 0x0E},
      // Refused: light codes, unknown or empty words, too long, doubled marks.
      {"lgy", -1},
      {"lgy/b", -1},
      {"w/lgy", -1},
      {"dgy/n", -1},
      {"lbl/w", -1},
      {"lgr", -1},
      {"lcy", -1},
      {"lr", -1},
      {"lm/bg", -1},
      {"", -1},
      {"/", -1},
      {"w/", -1},
      {"/b", -1},
      {"w++", -1},
      {"w**", -1},
      {"+", -1},
      {"+w", -1},
      {"y", -1},
      {"white", -1},
      {"bg+*+", -1},
      {"w/b/g", -1},
      {"w,n", -1},
  };
  for (const Case& c : cases) {
    const auto a = qm::colour_word_attribute(c.setting);
    // A refusal must be an empty optional, not attribute 0, which is the valid result of "n" and
    // "x".
    if (c.attribute < 0) EXPECT_FALSE(a.has_value()) << c.setting;
    else EXPECT_EQ(a, std::optional<uint8_t>(static_cast<uint8_t>(c.attribute))) << c.setting;
  }
}

// The border takes one colour from 0 to 15, so "W+" is 7 + 8 = 15 and the blink of "w*" is
// dropped. "i" gives 0, the foreground half of 0x70, and a setting with a background is refused.
TEST(ConsoleColourWords, BorderIsTheForegroundColour) {
  struct Case {
    const char* setting;
    int colour;
  };
  const Case cases[] = {{"bg", 3}, {"W+", 15},  {"u+", 9},   {"w*", 7}, {"n", 0},
                        {"i", 0},  {"lgy", -1}, {"w/b", -1}, {"", -1},  {"dark", -1}};
  for (const Case& c : cases) {
    const auto b = qm::colour_word_border(c.setting);
    if (c.colour < 0) EXPECT_FALSE(b.has_value()) << c.setting;
    else EXPECT_EQ(b, std::optional<uint8_t>(static_cast<uint8_t>(c.colour))) << c.setting;
  }
}

// A refused or absent colour keeps its old value as long as another argument is valid. When none
// is, all three go back to 0x07, 0x70 and 0.
TEST(ConsoleColourWords, SetColoursKeepsOrResets) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  // Writes the screen's fields directly, so the start does not depend on the call under test. The
  // values used, 0x1E, 0x4F and 5, all differ from the reset values, so keeping and resetting
  // cannot be confused.
  auto set = [&](uint8_t s, uint8_t e, uint8_t b) {
    c.screen.standard = s;
    c.screen.enhanced = e;
    c.screen.border = b;
  };
  auto is = [&](uint8_t s, uint8_t e, uint8_t b) {
    return c.screen.standard == s && c.screen.enhanced == e && c.screen.border == b;
  };

  set(0x1E, 0x4F, 5);
  c.set_colours("w+/b", "lbl/w");
  EXPECT_TRUE(is(0x1F, 0x4F, 5)) << "a refused enhanced colour stays";
  // Goes on from the state the call before left, hence 0x1F and not 0x1E.
  c.set_colours("lgy/b", "n/w");
  EXPECT_TRUE(is(0x1F, 0x70, 5)) << "a refused standard colour stays";
  c.set_colours(std::nullopt, std::nullopt, "bg");
  EXPECT_TRUE(is(0x1F, 0x70, 3)) << "the border alone";

  set(0x1E, 0x4F, 5);
  c.set_colours("lgy/b", "lbl/w");
  EXPECT_TRUE(is(0x07, 0x70, 0)) << "both refused and no border: reset";
  set(0x1E, 0x4F, 5);
  c.set_colours(std::nullopt);
  EXPECT_TRUE(is(0x07, 0x70, 0)) << "nothing given: reset";
  set(0x1E, 0x4F, 5);
  c.set_colours("lgy", std::nullopt, "lgy");
  EXPECT_TRUE(is(0x07, 0x70, 0)) << "a refused border counts as not given";
  set(0x1E, 0x4F, 5);
  // Differs from the case above only in the border: one valid argument is enough to prevent the
  // reset.
  c.set_colours("lgy", "lgy", "w");
  EXPECT_TRUE(is(0x1E, 0x4F, 7)) << "a valid border alone keeps the attributes";
}

}  // namespace
