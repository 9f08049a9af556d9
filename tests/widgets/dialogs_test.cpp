// The message box with its alarm and the notice box, each over a painted
// screen on the headless platform.
#include "widgets/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cases.h"
#include "support/console_fixture.h"
#include "support/painted.h"
#include "support/screen_picture.h"

namespace {

using qmtest::matches;
using qmtest::painted_screen;
using qmtest::run;
namespace key = qm::key;

const std::string kPressAnyKey = "Press Any Key To Continue";

// A painted screen with known colours and cursor.
struct Painted : qmtest::ConsoleFixture {
  explicit Painted(bool colour = true) : qmtest::ConsoleFixture(colour) {
    // Standard colour, enhanced colour, cursor row and cursor column, in that order; the tests
    // expect these same values back once a box has closed.
    painted(0x1E, 0x2F, 5, 7);
  }
};

// One legend serves all the boxes: 'w' for a message and 'n' for a notice in colour, 'r' for
// either in monochrome. A '~' cell must still be as it was on the screen underneath.
const qmtest::Legend kLegend = {
    {'w', 0x4F}, {'r', 0x70}, {'n', 0x1F}, {'s', qmtest::kShadowed}, {'~', qmtest::kUnder}};

// The attributes of a double-line box `inner` columns wide inside and
// `height` rows high in `letter`, with its shadow to the right and below.
std::vector<std::string> box_attributes(char letter, int inner, int height) {
  // Each row is the inner width plus two border columns and one shadow cell. With inner 29 and
  // height 6 that is six rows of 31 letters and an 's', then a shadow row, also 32 cells long.
  std::vector<std::string> out(static_cast<std::size_t>(height), run(letter, inner + 2) + "s");
  // The shadow starts one row down and one column in, so the top right and bottom left corners
  // still show the screen underneath.
  out.front().back() = '~';
  out.push_back("~" + run('s', inner + 2));
  return out;
}

// A message box `inner` columns wide inside, with `text` and the key line.
std::vector<std::string> message_picture(const std::string& text, int inner) {
  // Builds one row: left border, the given middle, fill up to the inner width, right border and
  // the shadow cell. Only mid is measured with size(), which counts bytes, so it has to be plain
  // ASCII; the box characters take several bytes each in UTF-8.
  auto line = [inner](const std::string& l, const std::string& fill, const std::string& mid,
                      const std::string& r) {
    std::string out = l + mid;
    for (int i = static_cast<int>(mid.size()); i < inner; ++i) out += fill;
    return out + r + "¤";
  };
  // The shadow row spans the inner width, both borders and the shadow column, hence inner + 3. The
  // '¤' stands for a character of the painted screen, which the shadow leaves in place.
  std::string below;
  for (int i = 0; i < inner + 3; ++i) below += "¤";
  return {line("╔", "═", "", "╗"),
          line("║", " ", "", "║"),
          line("║", " ", " " + text, "║"),
          line("║", " ", " " + kPressAnyKey, "║"),
          line("║", " ", "", "║"),
          line("╚", "═", "", "╝"),
          below};
}

TEST(WidgetsDialogs, AccessDeniedRingsUntilAKeyAndPutsEverythingBack) {
  Painted p;
  p.platform.key('a', 1000);
  qm::messagebox(p.console, "Access Denied!", qm::kWarnWithAlarm);

  // By the time messagebox returns it has put p.s back, so the box has to be looked at in the
  // screen shown while it was up.
  const qm::Screen& m = p.shown();
  EXPECT_TRUE(
      matches(m, {.name = "Access Denied!",
                  .top = 8,
                  .left = 12,
                  .text = {"╔═════════════════════════════╗¤", "║                             ║¤",
                           "║ Access Denied!              ║¤", "║ Press Any Key To Continue   ║¤",
                           "║                             ║¤", "╚═════════════════════════════╝¤",
                           "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤"},
                  .attributes = box_attributes('w', 29, 6),
                  .legend = kLegend,
                  .under = &painted_screen(),
                  .first = 0,
                  .last = 24}))
      << "the shadow keeps its characters";
  EXPECT_FALSE(m.cursor_visible);

  // Cycles of three tones, looked at before each cycle: the key due at one
  // second is seen after the fourth (4 x 310 hundredths-ms).
  const auto& tones = p.platform.tones;
  // A cycle lasts 9 + 13 + 9 = 31 hundredths of a second. Three cycles end at 930 ms, before the
  // key is due at 1000, and the fourth ends at 1240, which makes twelve tones.
  ASSERT_EQ(tones.size(), 12u);
  const int hz[] = {1550, 1950, 2350}, length[] = {9, 13, 9};
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].hz, hz[i % 3]) << i;
    EXPECT_EQ(tones[i].hundredths, length[i % 3]) << i;
  }

  // The key is gone, the screen, colours and cursor are as they were.
  EXPECT_EQ(p.platform.pending(), 0u);
  EXPECT_EQ(p.console.poll_key(), 0);
  EXPECT_TRUE(qmtest::still_painted(p.s));
  EXPECT_EQ(p.s.standard, 0x1E);
  EXPECT_EQ(p.s.enhanced, 0x2F);
  EXPECT_TRUE(p.s.cursor_visible);
  EXPECT_EQ(p.s.cursor_row, 5);
  EXPECT_EQ(p.s.cursor_column, 7);
}

TEST(WidgetsDialogs, MessageWidthIsAtLeastTheKeyLine) {
  struct Case {
    std::string text;
    int left, right;
  };
  // The inner width is the longer of the text and the 25-character key line, plus 4. The first two
  // texts are shorter than that and give 29; 26 characters give 30 and 31 give 35.
  const Case cases[] = {
      {"Access Denied!", 12, 43},
      {"Unable To Find Editor", 12, 43},
      {"Twenty-six characters long", 13, 45},
      {"A message of thirty-one letters", 15, 52},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    Painted p;
    p.platform.key(key::kEnter);
    qm::messagebox(p.console, c.text, qm::kWarnAndWait);
    // Here right is the shadow column, not the border: 43 - 12 - 2 = 29 columns lie between the
    // borders at 12 and 42.
    const int inner = c.right - c.left - 2;
    EXPECT_TRUE(matches(p.shown(), {.name = c.text,
                                    .top = 8,
                                    .left = c.left,
                                    .text = message_picture(c.text, inner),
                                    .attributes = box_attributes('w', inner, 6),
                                    .legend = kLegend,
                                    .under = &painted_screen(),
                                    .first = 0,
                                    .last = 24}));
    EXPECT_TRUE(p.platform.tones.empty());
    EXPECT_TRUE(qmtest::still_painted(p.s)) << c.text;
  });
}

TEST(WidgetsDialogs, MonochromeMessageInReverseAndHiddenCursorStaysHidden) {
  Painted p(false);
  // Hidden beforehand to show that the box restores the earlier cursor state and does not simply
  // switch the cursor on when it closes.
  p.s.cursor_off();
  p.platform.key('x', 500);
  qm::messagebox(p.console, "Unable To Find Editor", qm::kWarnAndWait);
  // The same message kind that shows as 0x4F in colour has to come out as 0x70 here.
  EXPECT_TRUE(matches(p.shown(), {.name = "in reverse",
                                  .top = 8,
                                  .left = 12,
                                  .attributes = box_attributes('r', 29, 6),
                                  .legend = kLegend,
                                  .under = &painted_screen()}));
  EXPECT_FALSE(p.s.cursor_visible);
  EXPECT_EQ(p.s.standard, 0x1E);
  EXPECT_EQ(p.console.poll_key(), 0);
}

TEST(WidgetsDialogs, AlarmGivesUpAfterAThousandCyclesAndTimedBoxCloses) {
  Painted p;
  // No key is queued, so the alarm has to end by itself: 1000 cycles of three tones make 3000.
  qm::messagebox(p.console, "Access Denied!", qm::kWarnWithAlarm);
  EXPECT_EQ(p.platform.tones.size(), 3000u);
  EXPECT_TRUE(qmtest::still_painted(p.s));

  Painted t;
  // With no key queued, only the clock can close this box, and 5 seconds must come to exactly 5000
  // virtual milliseconds.
  qm::messagebox(t.console, "Access Denied!", {qm::MessageWait::Timed, 5, qm::kWarningAttribute});
  EXPECT_EQ(t.platform.virtual_milliseconds(), 5000);
  EXPECT_TRUE(qmtest::still_painted(t.s));

  // Waiting for a key has no limit, whatever the seconds say.
  Painted w;
  // Running out of scripted input is the proof: had the 5 seconds counted, the call would have
  // returned without throwing.
  EXPECT_THROW(
      qm::messagebox(w.console, "Access Denied!", {qm::MessageWait::Key, 5, qm::kWarningAttribute}),
      qm::ScriptExhausted);
}

TEST(WidgetsDialogs, NoticeBoxStaysAndLeavesTheColoursAlone) {
  const std::string notice = "Swapping Memory To Disk To Run Editor";
  for (bool colour : {true, false}) {
    Painted p(colour);
    // Queued only so that the count at the end can show it was left alone.
    p.platform.key('k');
    qm::noticebox(p.console, notice, 0x1F);
    // The notice returns without waiting and leaves its box up, so the live screen is compared,
    // not a kept one. The 37 characters plus 4 give the inner width of 41, and with no key line
    // the box is five rows high.
    EXPECT_TRUE(matches(p.s, {.name = colour ? "notice" : "monochrome notice",
                              .top = 9,
                              .left = 18,
                              .text = {"╔═════════════════════════════════════════╗¤",
                                       "║                                         ║¤",
                                       "║ Swapping Memory To Disk To Run Editor   ║¤",
                                       "║                                         ║¤",
                                       "╚═════════════════════════════════════════╝¤",
                                       "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤"},
                              .attributes = box_attributes(colour ? 'n' : 'r', 41, 5),
                              .legend = kLegend,
                              .under = &painted_screen(),
                              .first = 0,
                              .last = 24}));
    // The 0x1F passed in colours the box alone; the console's own colours must not take it over.
    EXPECT_EQ(p.s.standard, 0x1E);
    EXPECT_EQ(p.s.enhanced, 0x2F);
    EXPECT_EQ(p.platform.pending(), 1u) << "no key is read";
  }
}

}  // namespace
