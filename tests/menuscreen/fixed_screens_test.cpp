// The help pages, the version box and the exit notice over a painted screen,
// with their timed closes, and the stored form of the notice's lines.
#include "menuscreen/fixed_screens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/settings.h"
#include "core/shell.h"
#include "support/cases.h"
#include "support/console_fixture.h"
#include "support/painted.h"
#include "support/screen_picture.h"

namespace {

using qmtest::matches;
using qmtest::painted_text;
using qmtest::run;

// Runs the help pages, the version box and the exit notice against scripted keys and a virtual
// clock. Keys are queued before the call, because a screen function returns only when a key or its
// time limit ends it. The test then compares the kept screens with pictures laid over a painted
// background, and checks that the background is back, the clock stands at the expected time and no
// key remains. The last tests take the notice's lines through `unscrambleline` in both directions.
// Each run needs its own fixture, since clock, keys, kept screens and the current colour carry
// over within one.
struct Fixture : qmtest::ConsoleFixture {
  qm::Shell shell{console};
  Fixture() {
    // The defaults come first because they would overwrite a colour set before them. The menu
    // colour is then fixed, so that the version test can expect 0x1E whatever the default is: gr+
    // is yellow, 0xE, on b, blue, 0x1.
    qm::set_defaults(shell.settings, true);
    qm::derive_colours(shell.settings);
    shell.settings.menucolor = "gr+/b";
    qmtest::paint(s);
    // 0x2A differs from the two colours the screens leave behind, 0x1E and 0x5F, so a test can
    // tell an untouched or restored value from a changed one.
    s.standard = 0x2A;
  }
  // The n-th screen shown is `p` over the painted screen.
  testing::AssertionResult shows(std::size_t n, qmtest::Picture p) const {
    // `p` is a copy, so the background can be filled in here and the callers' pictures need to
    // describe only what is drawn over it.
    p.under = &qmtest::painted_screen();
    return matches(shown(n), p);
  }
  // Ended at `milliseconds` of the virtual clock, the screen as painted and no
  // key left over.
  void expect_put_back(int64_t milliseconds) {
    // With the clock virtual, the time is compared exactly rather than within a tolerance. The
    // current colour is not part of this check, because the version box and the exit notice leave
    // different values in `s.standard`; their tests look at it themselves.
    EXPECT_EQ(platform.virtual_milliseconds(), milliseconds);
    EXPECT_TRUE(qmtest::still_painted(s));
    EXPECT_EQ(console.poll_key(), 0);
  }
};

// Without a key, `show` ends by itself after `milliseconds`.
template <class Show>
void expect_times_out(Show show, int64_t milliseconds) {
  // A new fixture gives a clock at zero and an empty key queue. A key left from an earlier run
  // would end the screen too soon.
  Fixture g;
  show(g.shell);
  g.expect_put_back(milliseconds);
}

TEST(MenuscreenHelp, TwoPagesThenTheScreenAsItWas) {
  Fixture f;
  // One key for each page: the first leads to page two, and Esc there closes the help.
  f.platform.key('a', 1);
  f.platform.key(qm::key::kEsc, 1);
  qm::helpscreens(f.shell);

  // The box is 51 columns wide from column 15, so it ends at column 65, and its 20 lines fill rows
  // 1 to 20. Rows 0 and 21 are compared as well, to show that nothing spills over the top or
  // bottom edge.
  EXPECT_TRUE(f.shows(0, {.name = "page one",
                          .top = 1,
                          .left = 15,
                          .text = {"╔═════════════════════════════════════════════════╗",
                                   "║    Scroll Menu:                                 ║",
                                   "║      ↑↓ PgDn PgUp or Mouse                      ║",
                                   "║                                                 ║",
                                   "║    Choose Item:                                 ║",
                                   "║      → or <ENTER> or Left Mouse Button          ║",
                                   "║                                                 ║",
                                   "║    Go Back To Previous Menu:                    ║",
                                   "║      ← or <ESC> or Right Mouse Button           ║",
                                   "║                                                 ║",
                                   "║    ALT-B - Blank Screen                         ║",
                                   "║    ALT-C - Calendar                             ║",
                                   "║    ALT-D - Set DOS Date And Time                ║",
                                   "║    ALT-E - Edit Menu or Config File             ║",
                                   "║    ALT-H - This Help Screen                     ║",
                                   "║    ALT-J - Calculator                           ║",
                                   "║    ALT-Q - Leave Immediately                    ║",
                                   "║    ALT-V - Show Version Of Quillmoor            ║",
                                   "║                                                 ║",
                                   "╚═════════< Press Any Key To Continue >═══════════╝"},
                          .attributes = {run('w', 51)},
                          .legend = {{'w', 0x5F}},
                          .first = 0,
                          .last = 21}));

  // Page two: the menu screen shows around and between its two boxes.
  EXPECT_TRUE(f.shows(
      1,
      {.name = "page two",
       .top = 1,
       .left = 2,
       .text = {"╔═< Menu Elements >════════════════╗¤¤¤¤¤¤¤╔══< Menu Structure >════════════╗",
                "║                                  ║¤¤¤¤¤¤¤║                                ║",
                "║ MB - Menu Begin With Row/Column  ║¤¤¤¤¤¤¤║   MB 10 20                     ║",
                "║ O  - Option on Menu              ║¤¤¤¤¤¤¤║     O Work Menu                ║",
                "║ P  - Password Protect Option     ║¤¤¤¤¤¤¤║       MS This Is Work          ║",
                "║ MS - Message at Bottom of Screen ║¤¤¤¤¤¤¤║       P Password               ║",
                "║ L  - Load Another Menu           ║¤¤¤¤¤¤¤║       MB 12 30                 ║",
                "║ B  - Batch File Command          ║¤¤¤¤¤¤¤║         O Lotus                ║",
                "║ C  - Comment in Menu File        ║¤¤¤¤¤¤¤║           B cd \\123            ║",
                "║ ME - Menu End                    ║¤¤¤¤¤¤¤║           B 123                ║",
                "║                                  ║¤¤¤¤¤¤¤║         O Word Perfect         ║",
                "╚══════════════════════════════════╝¤¤¤¤¤¤¤║           P TUBA               ║",
                "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤║           B cd \\word           ║",
                "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤║           B word               ║",
                "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤║        ME                      ║",
                "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤║     O Tetris                   ║",
                "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤║       B tetris                 ║",
                "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤║     O Flight Simulator         ║",
                "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤║       B call fs4.bat           ║",
                "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤║  ME                            ║",
                "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤╚═< Press Any Key To Continue >══╝"},
       .attributes = qmtest::lines(
           {{12, "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww~~~~~~~wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
            {9, "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"}}),
       .legend = {{'w', 0x5F}, {'~', qmtest::kUnder}},
       .first = 0,
       .last = 24}));

  EXPECT_TRUE(qmtest::still_painted(f.s));
  // The help leaves the current colour as it found it, unlike the version box and the exit notice.
  EXPECT_EQ(f.s.standard, 0x2A);
  EXPECT_EQ(f.console.poll_key(), 0) << "both keys are used up";
}

TEST(MenuscreenHelp, PagesCloseAfterSixtyAndAHundredAndEightySeconds) {
  Fixture f;
  // Page one gives up at 60 s; the key, 65 s after the wait began, ends page two.
  f.platform.key('k', 65000);
  qm::helpscreens(f.shell);
  // Screen 0 is already page two here, as page one closed without a key and was not kept. The
  // three characters are the lower left corner of page two's right box, at row 21, column 45; page
  // one ends at row 20.
  EXPECT_EQ(f.shown(0).row_text(21).substr(45, 3), "\xC8\xCD<");
  EXPECT_EQ(f.platform.virtual_milliseconds(), 65000);

  Fixture g;
  qm::helpscreens(g.shell);
  // Without any key both limits run out in turn: 60000 for page one and 180000 for page two make
  // 240000.
  EXPECT_EQ(g.platform.virtual_milliseconds(), 240000);
  EXPECT_TRUE(qmtest::still_painted(g.s));
  EXPECT_EQ(g.s.standard, 0x2A);
}

TEST(MenuscreenVersion, BoxForThreeSecondsOrUntilAKey) {
  Fixture f;
  // 1200 lies before the box's own limit of 3000, so the clock tells an early close by key from a
  // timeout.
  f.platform.key('o', 1200);
  qm::versionscreen(f.shell);
  // The box covers rows 8 to 12 and columns 24 to 52. Its shadow lies one cell to the right and
  // one down: column 53 on rows 9 to 12, and columns 25 to 53 on row 13. Shadowed cells keep the
  // background's characters and change only in attribute, hence the background mark in the text
  // beside an `s` in the attributes. The two corner cells, row 8 column 53 and row 13 column 24,
  // stay as painted.
  EXPECT_TRUE(
      f.shows(0, {.name = "version box with its shadow",
                  .top = 8,
                  .left = 24,
                  .text = {"┌───────────────────────────┐¤", "│                           │¤",
                           "│ Quillmoor - Version 1.02a │¤", "│                           │¤",
                           "└───────────────────────────┘¤", "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤"},
                  .attributes = qmtest::lines({"vvvvvvvvvvvvvvvvvvvvvvvvvvvvv~",
                                               {4, "vvvvvvvvvvvvvvvvvvvvvvvvvvvvvs"},
                                               "~sssssssssssssssssssssssssssss"}),
                  .legend = {{'v', 0x71}, {'s', qmtest::kShadowed}, {'~', qmtest::kUnder}},
                  .first = 7,
                  .last = 13}));
  f.expect_put_back(1200);
  EXPECT_EQ(f.s.standard, 0x1E) << "the menu colour, gr+/b";
  expect_times_out(qm::versionscreen, 3000);
}

TEST(MenuscreenExitNotice, FitsRowsThreeToTwentyThreeFromColumnTen) {
  Fixture f;
  f.platform.key('q', 700);
  qm::exitnotice(f.shell);
  const qm::Screen& n = f.shown(0);
  const qm::Screen& under = qmtest::painted_screen();
  // These rows lie above and below the notice and must still hold the painted text; rows 3 to 23
  // are taken one by one in the loop.
  for (int row : {0, 1, 2, 24}) EXPECT_EQ(n.row_text(row), painted_text(row)) << row;
  int written = 0;
  for (int row = 3; row <= 23; ++row) {
    // The line is the run of the notice's colour from column 10.
    int len = 0;
    while (10 + len < 80 && n.at(row, 10 + len).attribute == 0x5F) ++len;
    // 58 columns from column 10 end at column 67. The expectation does not stop the test, so the
    // code below has to cope with any other length, zero included.
    EXPECT_EQ(len, 58) << row << ": the notice is a framed box of 58 columns";
    const std::string line = n.row_text(row).substr(10, static_cast<std::size_t>(len));
    // The expected text is read from the screen itself, so this comparison is about the rest of
    // the row: columns 0 to 9 and 68 to 79 must still show the background.
    EXPECT_TRUE(matches(n, {.name = "notice row " + std::to_string(row),
                            .top = row,
                            .left = 10,
                            .text = {qmtest::utf8_line(line)},
                            .attributes = {run('w', len)},
                            .legend = {{'w', 0x5F}},
                            .under = &under,
                            .first = row,
                            .last = row}));
    const std::string frame = "\xBA\xBB\xBC\xC8\xC9\xCD";
    // Besides printable ASCII only the six double-line frame characters of code page 437 may
    // occur. Their bytes lie above 0x7F and fail the range test whether `char` is signed or not,
    // so they are looked up in `frame`.
    for (char c : line)
      EXPECT_TRUE((c >= ' ' && c <= '~') || frame.find(c) != std::string::npos)
          << row << ": " << line;
    // `front` and `back` are undefined on an empty string, so a row without the notice's colour is
    // skipped here and shows up in the count below.
    if (len > 0) {
      ++written;
      // `unscrambleline` trims its input, so a line with a blank at either end would come back
      // shorter than it went in.
      EXPECT_NE(line.front(), ' ') << row;
      EXPECT_NE(line.back(), ' ') << row;
      // The plain line survives storing and unscrambling.
      const std::string stored = qm::unscrambleline(line, "Keyword", 1);
      EXPECT_NE(stored, line);
      EXPECT_EQ(qm::unscrambleline(stored, "Keyword", 0), line) << row;
    }
  }
  // Rows 3 to 23 are 21 rows, and each has to carry a line.
  EXPECT_EQ(written, 21);
  f.expect_put_back(700);
  EXPECT_EQ(f.s.standard, 0x5F) << "left for what follows to set";
  expect_times_out(qm::exitnotice, 15000);
}

TEST(MenuscreenExitNotice, StoringAndUnscramblingGivesTheTrimmedLine) {
  // `plain` is what storing `line` and then unscrambling it must give back.
  struct Case {
    std::string line, keyword, plain;
  };
  // The key word may be longer than the line, 31 characters against 19 after trimming, or repeat
  // along it, four characters over 44. Tabs are trimmed like blanks. A line with fewer than two
  // characters left after trimming gives an empty result: `ok` survives, `x` and `   y   ` do not.
  const Case cases[] = {
      {"Goodbye", "k", "Goodbye"},
      {"  \tIndented and padded   ", "a longer key word than the line", "Indented and padded"},
      {"Key word repeats along a line longer than it", "Moor",
       "Key word repeats along a line longer than it"},
      {"ok", "xyz", "ok"},
      {"x", "key", ""},
      {"   y   ", "key", ""},
      {"", "key", ""},
      {"     ", "key", ""},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    const std::string stored = qm::unscrambleline(c.line, c.keyword, 1);
    EXPECT_EQ(stored.size(), c.plain.size()) << c.line;
    EXPECT_EQ(qm::unscrambleline(stored, c.keyword, 0), c.plain) << c.line;
    // Direction 0 trims in the same way, even on a line that was never stored.
    EXPECT_EQ(qm::unscrambleline(c.line, c.keyword, 0).size(), c.plain.size()) << c.line;
  });
  // The key word pairs from the first character: a different key word or a
  // shifted line gives another stored form.
  EXPECT_NE(qm::unscrambleline("abcabc", "ab", 1), qm::unscrambleline("abcabc", "ba", 1));
  // With `ab` repeated, characters 0 and 2 both meet `a` and character 1 meets `b`. Equal letters
  // therefore give equal results at 0 and 2 and a different one at 1.
  const std::string s = qm::unscrambleline("aaaa", "ab", 1);
  EXPECT_EQ(s[0], s[2]);
  EXPECT_NE(s[0], s[1]);
  EXPECT_EQ(qm::unscrambleline("aaaa", "ab", 7), s) << "any direction but 0 stores";
}

}  // namespace
