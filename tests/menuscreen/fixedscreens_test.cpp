// The help pages, the version box and the exit notice over a painted screen,
// with their timed closes, and the stored form of the notice's lines.
#include "menuscreen/fixedscreens.h"

#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "core/shell.h"
#include "support/headless_run.h"
#include "support/painted.h"

namespace {

using qmtest::attrrun;
using qmtest::HeadlessRun;
using qmtest::paintedattrs;
using qmtest::paintedtext;

// Checks the fixed screens row by row, with expected rows put together as byte strings from the
// painted background and the box text. A test queues its keys, calls the screen function, and
// reads the kept screens back through `shown`. Characters and attributes are compared separately,
// each over all 80 columns, so a box that is shifted or too wide fails even where its own text is
// right. Afterwards the live screen, the virtual clock and the key queue show how the function
// ended. The closing test covers the stored form of the notice's lines.
struct Fixture {
  HeadlessRun r;
  // Members are initialised in the order they are declared: `shell` and `s` both refer into the
  // console owned by `r`, so `r` has to stay first.
  qm::Shell shell{*r.console};
  qm::Screen& s = r.console->screen;
  Fixture() {
    qm::setdefaults(shell.settings, true);
    qm::derivecolours(shell.settings);
    shell.settings.menucolor = "gr+/b";
    // Has to be on before a screen function runs, since `shown` reads the screens the platform
    // keeps.
    r.platform.keepInputScreens = true;
    qmtest::paint(s);
    s.standard = 0x2A;
  }
  // `at` throws when fewer screens were kept than the test asks for, so a page that never came up
  // fails the test instead of reading past the end.
  const qm::Screen& shown(std::size_t n) const { return r.platform.inputscreens.at(n); }
};

// A horizontal stretch of double frame line, `n` columns long. `n` must not be negative, as the
// cast would turn it into a huge length.
std::string rule(int n) { return std::string(static_cast<std::size_t>(n), '\xCD'); }

// A painted row with `text` written over it at `col` (and more pieces).
std::string over(int row, int col, const std::string& text) {
  // The strings are in code page 437, one byte to a column, so the byte count is the width. A
  // 51-byte text at column 15 leaves 80 - 15 - 51 = 14 background columns from column 66 on. The
  // text must end by column 79, or the last count goes negative.
  const int n = static_cast<int>(text.size());
  return paintedtext(row, 0, col) + text + paintedtext(row, col + n, 80 - col - n);
}
// The counterpart of `over` for attributes; `n` must equal the length of the text given there for
// both to describe the same cells.
std::string overattrs(int row, int col, int n, unsigned attr) {
  return paintedattrs(row, 0, col) + attrrun(attr, n) + paintedattrs(row, col + n, 80 - col - n);
}

TEST(MenuscreenHelp, TwoPagesThenTheScreenAsItWas) {
  Fixture f;
  f.r.platform.key('a', 1);
  f.r.platform.key(qm::key::kEsc, 1);
  qm::helpscreens(f.shell);

  const qm::Screen& one = f.shown(0);
  EXPECT_EQ(one.rowtext(0), paintedtext(0));
  // Two corners and 49 line characters make the 51 columns that `overattrs` is given for this page
  // below.
  EXPECT_EQ(one.rowtext(1), over(1, 15, "\xC9" + rule(49) + "\xBB")) << qm::screendump(one);
  // 0x18 to 0x1B are the arrows up, down, right and left in code page 437; they stand in screen
  // cells as characters and not as control codes.
  EXPECT_EQ(one.rowtext(3),
            over(3, 15, "\xBA      \x18\x19 PgDn PgUp or Mouse                      \xBA"));
  EXPECT_EQ(one.rowtext(6),
            over(6, 15, "\xBA      \x1A or <ENTER> or Left Mouse Button          \xBA"));
  EXPECT_EQ(one.rowtext(9),
            over(9, 15, "\xBA      \x1B or <ESC> or Right Mouse Button           \xBA"));
  EXPECT_EQ(one.rowtext(18),
            over(18, 15, "\xBA    ALT-V - Show Version Of Quillmoor            \xBA"));
  // 1 + 9 + 29 + 11 + 1 = 51, so the prompt sits one column left of the middle of the bottom line.
  EXPECT_EQ(one.rowtext(20),
            over(20, 15, "\xC8" + rule(9) + "< Press Any Key To Continue >" + rule(11) + "\xBC"));
  EXPECT_EQ(one.rowtext(21), paintedtext(21));
  // Text is compared on chosen rows, but the colour on every row of the box, columns 15 to 65.
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(one.rowattrs(row), overattrs(row, 15, 51, 0x5F));

  // Page two: the menu screen shows around and between its two boxes.
  const qm::Screen& two = f.shown(1);
  // The pieces have to add up to 80 columns: 2 of background, 36 for the left box, a gap of 7, 34
  // for the right box and 1 of background.
  EXPECT_EQ(two.rowtext(1), paintedtext(1, 0, 2) + "\xC9\xCD< Menu Elements >" + rule(16) + "\xBB" +
                                paintedtext(1, 38, 7) + "\xC9\xCD\xCD< Menu Structure >" +
                                rule(12) + "\xBB" + paintedtext(1, 79, 1))
      << qm::screendump(two);
  EXPECT_EQ(two.rowtext(9), paintedtext(9, 0, 2) + "\xBA C  - Comment in Menu File        \xBA" +
                                paintedtext(9, 38, 7) +
                                "\xBA           B cd \\123            \xBA" +
                                paintedtext(9, 79, 1));
  // The left box ends on row 12 while the right one goes on to row 21, so from row 13 the
  // background reaches from column 0 to column 44.
  EXPECT_EQ(two.rowtext(12),
            paintedtext(12, 0, 2) + "\xC8" + rule(34) + "\xBC" + paintedtext(12, 38, 7) +
                "\xBA           P TUBA               \xBA" + paintedtext(12, 79, 1));
  EXPECT_EQ(two.rowtext(13), over(13, 45, "\xBA           B cd \\word           \xBA"));
  EXPECT_EQ(two.rowtext(21), over(21, 45, "\xC8\xCD< Press Any Key To Continue >\xCD\xCD\xBC"));
  EXPECT_EQ(two.rowtext(22), paintedtext(22));
  EXPECT_EQ(two.rowattrs(5), paintedattrs(5, 0, 2) + attrrun(0x5F, 36) + paintedattrs(5, 38, 7) +
                                 attrrun(0x5F, 34) + paintedattrs(5, 79, 1));
  EXPECT_EQ(two.rowattrs(16), overattrs(16, 45, 34, 0x5F));

  EXPECT_TRUE(qmtest::stillpainted(f.s));
  EXPECT_EQ(f.s.standard, 0x2A);
  EXPECT_EQ(f.r.console->pollkey(), 0) << "both keys are used up";
}

TEST(MenuscreenHelp, PagesCloseAfterSixtyAndAHundredAndEightySeconds) {
  Fixture f;
  // Page one gives up at 60 s; the key, 65 s after the wait began, ends page two.
  f.r.platform.key('k', 65000);
  qm::helpscreens(f.shell);
  // Page one timed out without a key and was not kept, so index 0 is page two, known by the corner
  // of its right box at row 21, column 45.
  EXPECT_EQ(f.shown(0).rowtext(21).substr(45, 3), "\xC8\xCD<");
  EXPECT_EQ(f.r.platform.virtualMillis(), 65000);

  Fixture g;
  qm::helpscreens(g.shell);
  // 60000 for page one and then 180000 for page two, with no key to cut either short.
  EXPECT_EQ(g.r.platform.virtualMillis(), 240000);
  EXPECT_TRUE(qmtest::stillpainted(g.s));
  EXPECT_EQ(g.s.standard, 0x2A);
}

TEST(MenuscreenVersion, BoxForThreeSecondsOrUntilAKey) {
  Fixture f;
  f.r.platform.key('o', 1200);
  qm::versionscreen(f.shell);
  const qm::Screen& v = f.shown(0);
  EXPECT_EQ(v.rowtext(7), paintedtext(7));
  // Corners and 27 line characters give the 29 columns, 24 to 52, used for the attributes below.
  EXPECT_EQ(v.rowtext(8), over(8, 24, "\xDA" + std::string(27, '\xC4') + "\xBF"));
  EXPECT_EQ(v.rowtext(10), over(10, 24, "\xB3 Quillmoor - Version 1.02a \xB3"));
  EXPECT_EQ(v.rowtext(12), over(12, 24, "\xC0" + std::string(27, '\xC4') + "\xD9"));
  // Row 13 lies under the box and holds only shadow, which leaves the characters as painted; its
  // changed attributes are checked below.
  EXPECT_EQ(v.rowtext(13), paintedtext(13));
  EXPECT_EQ(v.rowattrs(8), overattrs(8, 24, 29, 0x71));
  // 24 + 29 + 1 + 26 = 80. The single cell at column 53 is the shadow to the right of the box,
  // with attribute 0x07. Row 8 has none, because the shadow starts one row lower than the box.
  EXPECT_EQ(v.rowattrs(10), paintedattrs(10, 0, 24) + attrrun(0x71, 29) +
                                paintedattrs(10, 53, 1, 0x07) + paintedattrs(10, 54, 26));
  // The bottom shadow is as wide as the box but moved one column right, to columns 25 to 53.
  EXPECT_EQ(v.rowattrs(13),
            paintedattrs(13, 0, 25) + paintedattrs(13, 25, 29, 0x07) + paintedattrs(13, 54, 26));
  EXPECT_EQ(f.r.platform.virtualMillis(), 1200);
  EXPECT_TRUE(qmtest::stillpainted(f.s));
  EXPECT_EQ(f.s.standard, 0x1E) << "the menu colour, gr+/b";
  EXPECT_EQ(f.r.console->pollkey(), 0);

  Fixture g;
  qm::versionscreen(g.shell);
  EXPECT_EQ(g.r.platform.virtualMillis(), 3000);
  EXPECT_TRUE(qmtest::stillpainted(g.s));
}

TEST(MenuscreenExitNotice, FitsRowsThreeToTwentyThreeFromColumnTen) {
  Fixture f;
  f.r.platform.key('q', 700);
  qm::exitnotice(f.shell);
  const qm::Screen& n = f.shown(0);
  for (int row : {0, 1, 2, 24}) EXPECT_EQ(n.rowtext(row), paintedtext(row)) << row;
  int written = 0;
  for (int row = 3; row <= 23; ++row) {
    // The line is the run of the notice's colour from column 10.
    int len = 0;
    while (10 + len < 80 && n.at(row, 10 + len).attr == 0x5F) ++len;
    EXPECT_EQ(len, 58) << row << ": the notice is a framed box of 58 columns";
    const std::string line = n.rowtext(row).substr(10, static_cast<std::size_t>(len));
    // `line` was cut from this same row, so what can fail here is the background on either side of
    // it.
    EXPECT_EQ(n.rowtext(row), over(row, 10, line)) << row;
    EXPECT_EQ(n.rowattrs(row), overattrs(row, 10, len, 0x5F)) << row;
    const std::string frame = "\xBA\xBB\xBC\xC8\xC9\xCD";
    for (char c : line)
      EXPECT_TRUE((c >= ' ' && c <= '~') || frame.find(c) != std::string::npos) << row << ": " << line;
    // Guards `front` and `back`, which must not be called on an empty string; a row skipped here
    // makes `written` fall short of 21.
    if (len > 0) {
      ++written;
      EXPECT_NE(line.front(), ' ') << row;
      EXPECT_NE(line.back(), ' ') << row;
      // The plain line survives storing and unscrambling.
      const std::string stored = qm::unscrambleline(line, "Keyword", 1);
      EXPECT_NE(stored, line);
      EXPECT_EQ(qm::unscrambleline(stored, "Keyword", 0), line) << row;
    }
  }
  EXPECT_EQ(written, 21);
  EXPECT_EQ(f.r.platform.virtualMillis(), 700);
  EXPECT_TRUE(qmtest::stillpainted(f.s));
  // The notice's own colour stays current after the screen is put back, where the help pages leave
  // 0x2A.
  EXPECT_EQ(f.s.standard, 0x5F) << "left for what follows to set";
  EXPECT_EQ(f.r.console->pollkey(), 0);

  Fixture g;
  qm::exitnotice(g.shell);
  EXPECT_EQ(g.r.platform.virtualMillis(), 15000);
  EXPECT_TRUE(qmtest::stillpainted(g.s));
}

TEST(MenuscreenExitNotice, StoringAndUnscramblingGivesTheTrimmedLine) {
  struct Case {
    std::string line, keyword, plain;
  };
  // `plain` is the line without blanks and tabs at its ends, or empty when fewer than two
  // characters remain. The stored form must have the length of `plain`, so trimming happens on
  // storing and not only on the way back.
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
  for (const Case& c : cases) {
    const std::string stored = qm::unscrambleline(c.line, c.keyword, 1);
    EXPECT_EQ(stored.size(), c.plain.size()) << c.line;
    EXPECT_EQ(qm::unscrambleline(stored, c.keyword, 0), c.plain) << c.line;
    EXPECT_EQ(qm::unscrambleline(c.line, c.keyword, 0).size(), c.plain.size()) << c.line;
  }
  // The key word pairs from the first character: a different key word or a
  // shifted line gives another stored form.
  EXPECT_NE(qm::unscrambleline("abcabc", "ab", 1), qm::unscrambleline("abcabc", "ba", 1));
  // Equal letters make the key word's rhythm visible: positions 0 and 2 pair with `a`, position 1
  // with `b`.
  const std::string s = qm::unscrambleline("aaaa", "ab", 1);
  EXPECT_EQ(s[0], s[2]);
  EXPECT_NE(s[0], s[1]);
  EXPECT_EQ(qm::unscrambleline("aaaa", "ab", 7), s) << "any direction but 0 stores";
}

}  // namespace
