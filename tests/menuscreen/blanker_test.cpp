// The wandering text and the screen blanker, each over a painted screen on
// the headless platform.
#include "menuscreen/blanker.h"

#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "core/shell.h"
#include "support/cases.h"
#include "support/console_fixture.h"
#include "support/painted.h"
#include "support/screen_picture.h"

namespace {

using qmtest::matches;
using qmtest::run;
namespace key = qm::key;

// A painted screen with known colours and cursor.
struct Painted : qmtest::ConsoleFixture {
  // The tests below rely on these values: 0x1E is the colour the blanked rows must have, and row
  // 5, column 7 is where the cursor must return.
  explicit Painted(bool colour = true) : qmtest::ConsoleFixture(colour) {
    painted(0x1E, 0x2F, 5, 7);
  }
};

// `n` must not be negative, since the cast would turn it into a huge length; 0 gives an empty
// string.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The row wraps after 25 steps and the column after 56, each on its own: after 56 seconds the text
// is at row 56 - 2 * 25 = 6 and column 0.
TEST(MenuscreenBlanker, BlankWaitMovesOneRowAndColumnEachSecond) {
  const std::string text = "press any key to continue";
  struct Case {
    int seconds, row, col;
  };
  // 25 characters fit up to column 55; the next step goes back to column 0.
  const Case cases[] = {{0, 0, 0},   {3, 3, 3},  {24, 24, 24}, {25, 0, 25},
                        {55, 5, 55}, {56, 6, 0}, {57, 7, 1}};
  qmtest::for_cases(cases, [&](const Case& c) {
    Painted p;
    // The extra half second puts the key between two moves, so the number of steps is certain.
    p.platform.key('z', c.seconds * 1000 + 500);
    EXPECT_EQ(qm::blankwait(p.console, text), 'z');
    qmtest::Picture want{.name = std::to_string(c.seconds) + " s",
                         .attributes = {run('y', 80)},
                         .legend = {{'y', 0x1E}}};
    want.text.assign(qm::kRows, blanks(80));
    // The parts add up to 80 columns: c.col + 25 + (55 - c.col).
    want.text[static_cast<std::size_t>(c.row)] = blanks(c.col) + text + blanks(55 - c.col);
    EXPECT_TRUE(matches(p.shown(), want));
    // shown() holds the picture during the wait, while `s` is the screen after the call, which
    // must be as it was painted.
    EXPECT_TRUE(qmtest::still_painted(p.s));
    EXPECT_EQ(p.s.cursor_row, 5);
    EXPECT_EQ(p.s.cursor_column, 7);
    EXPECT_EQ(p.console.last_key(), 'z');
  });
}

TEST(MenuscreenBlanker, BlankWaitWithAKeyWaitingTouchesNothing) {
  Painted p;
  // Must be set before the call, or there would be no screens for the loop below to check.
  p.platform.keep_snapshots = true;
  p.console.push_back_key(key::kAltB);
  EXPECT_EQ(qm::blankwait(p.console, "press any key to continue"), key::kAltB);
  EXPECT_EQ(p.platform.virtual_milliseconds(), 0);
  for (const qm::Screen& shown : p.platform.snapshots) EXPECT_TRUE(qmtest::still_painted(shown));
  EXPECT_TRUE(qmtest::still_painted(p.s));
}

TEST(MenuscreenBlanker, BlanksThenRestoresScreenCursorAndBorder) {
  Painted p;
  qm::Shell shell(p.console);
  qm::set_defaults(shell.settings, true);
  qm::derive_colours(shell.settings);
  shell.settings.menucolor = "w+/b";
  shell.settings.menubarcolor = "n/w";
  shell.settings.bordercolor = "r";
  // Differs from the "r" set above, so the 0x04 expected at the end proves that the border comes
  // from the settings, not from the value before the call.
  p.s.border = 0x01;
  // Two whole seconds pass before the key, so the text has moved to row 2, column 2.
  p.platform.key('A', 2500);
  qm::blankscreen(shell);

  const qm::Screen& m = p.shown();
  const uint8_t white = 0x07;
  EXPECT_EQ(m.border, 0x00);
  EXPECT_EQ(m.standard, white);
  EXPECT_EQ(m.enhanced, 0x70);
  EXPECT_TRUE(
      matches(m, {.name = "blanked",
                  .text = {blanks(80), blanks(80), "  press any key to continue" + blanks(53)},
                  .attributes = {run('.', 80), run('.', 80), run('n', 80)},
                  .legend = {{'n', white}}}));

  EXPECT_TRUE(qmtest::still_painted(p.s));
  EXPECT_EQ(p.s.cursor_row, 5);
  EXPECT_EQ(p.s.cursor_column, 7);
  EXPECT_EQ(p.s.border, 0x04);
  EXPECT_EQ(p.s.standard, 0x1F);
  EXPECT_EQ(p.s.enhanced, 0x70);
  EXPECT_EQ(p.console.poll_key(), 0) << "the key that ends it is used up";
}

}  // namespace
