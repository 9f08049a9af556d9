// The menus through the real run cycle on the headless platform: the main
// menu as painted, sub-menus opened and closed, letters, hot keys, passwords
// at every place, link lines and the hand-off to the batch file.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/cases.h"
#include "support/headless_run.h"
#include "support/screen_picture.h"
#include "support/session.h"

namespace {

using qmtest::dump;
using qmtest::full_row;
using qmtest::HeadlessRun;
using qmtest::matches;
using qmtest::run;
using qmtest::same;
using qmtest::Session;
namespace key = qm::key;

const std::string kShade(80, '\xB0');

// Three options: one with a message, one opening three nested levels, one
// that runs.
const std::string kMenu =
    "MB 5 10\r\n"
    "O First\r\nMS the first option\r\nB echo one\r\n"
    "O Second\r\nMB 7 20\r\n"
    "  O Deep\r\n  MB 9 30\r\n"
    "    O Deeper\r\n    MB 11 40\r\n"
    "      O Deepest\r\n      B echo deepest\r\n"
    "    ME\r\n  ME\r\nME\r\n"
    "O Third\r\nB echo three\r\n"
    "ME\r\n";

// Closing line of the batch file when the option returns to the menus: /m and /c run straight into
// their file names, here quilmoor.mnu and config.mnu. After a followed link the tests expect
// /mother.mnu in its place, which shows the linked file is the one to come back to.
const std::string kLauncher = "qmoor.bat /mquilmoor.mnu /cconfig.mnu";

// MB 5 10 puts the first option's text at row 5, column 10, both counted from 0, so the frame's
// corner is one up and one left, at row 4, column 9. The whole 25 by 80 screen is compared,
// characters and attributes. The shadow shows only in the attributes, as the shade characters
// under it stay.
TEST(Navigation, MainMenuAsPainted) {
  Session s(kMenu);
  s.r.platform.key(key::kEsc, 1500);  // a second and a half after the menu is up
  EXPECT_EQ(s.run(), 1);
  // at(n) is the screen as it stood when scripted key n, counted from 0, was taken and before that
  // key had any effect. So at(0) is the menu waiting for its first key, and the clock reads
  // 10:00:01 because Esc comes 1.5 seconds in.
  const qm::Screen& m = s.at(0);
  EXPECT_TRUE(matches(
      m,
      {.name = "main menu",
       .text = qmtest::lines(
           {" 03/03/93 Quillmoor Menu Shell  *  Alt-H help  *  Esc leaves the menus 10:00:01 ",
            {3, "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"},
            "░░░░░░░░░┌──────────┐░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░│A  First  │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░│B  Second │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░│C  Third  │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░└──────────┘░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            {15,
             "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"},
            "                                 the first option                               "}),
       .attributes = qmtest::lines(
           {"tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt",
            {3, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
            "bbbbbbbbbffffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
            "bbbbbbbbbfhhhhhhhhhhfsbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
            {2, "bbbbbbbbbfoooooooooofsbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
            "bbbbbbbbbffffffffffffsbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
            "bbbbbbbbbbssssssssssssbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
            {14,
             "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
            "tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt"}),
       .legend = {{'t', 0x30}, {'b', 0x17}, {'f', 0x3D}, {'h', 0x79}, {'o', 0x3E}, {'s', 0x07}}}));
  // The cursor rests on the first cell of the highlighted option, its letter A.
  EXPECT_EQ(m.cursor_row, 5);
  EXPECT_EQ(m.cursor_column, 10);
  // Leaving: the exit notice has come and gone, the screen is clean.
  EXPECT_EQ(s.r.row(0), full_row());
  // One row from the middle of the screen stands for the rest: it must be back in plain 0x07, with
  // none of the menu's 0x17 background left.
  EXPECT_TRUE(
      matches(s.r.screen(), {.top = 12, .attributes = {run('n', 80)}, .legend = {{'n', 0x07}}}));
  EXPECT_EQ(s.r.screen().cursor_row, 1);
  EXPECT_EQ(s.batch(), "<none>");
}

// Keys 0 to 2 open the three levels, so at(3) has the deepest box up. Esc and Left then go back
// two levels, which makes at(5) the first sub-menu again, and the Esc taken there gives the main
// menu at at(6).
TEST(Navigation, ThreeLevelsOpenAndCloseCellForCell) {
  Session s(kMenu);
  s.keys({'b', 'a', 'a', key::kEsc, key::kLeft, key::kEsc, key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  // At the third level all four boxes stand on the screen, each over its parent.
  const qm::Screen& deep = s.at(3);
  EXPECT_TRUE(matches(deep, {.top = 5, .left = 9, .text = {"│A  First  │"}}));
  EXPECT_TRUE(matches(deep, {.top = 7, .left = 19, .text = {"│A  Deep │"}}));
  EXPECT_TRUE(matches(deep, {.top = 9, .left = 29, .text = {"│A  Deeper │"}}));
  // The highlight fills the 11 cells between the frame's sides: the letter, two blanks, "Deepest"
  // and one closing blank. The dots stand at the two frame columns, and the legend gives them no
  // colour.
  EXPECT_TRUE(matches(deep, {.top = 11,
                             .left = 39,
                             .text = {"│A  Deepest │"},
                             .attributes = {"." + run('h', 11) + "."},
                             .legend = {{'h', 0x79}}}));
  // Back on the main menu, nothing of the three boxes is left.
  EXPECT_TRUE(same(s.at(6), s.at(0)));
  EXPECT_TRUE(same(s.at(5), s.at(1))) << "first level again, bar where it was";
}

// A letter picks its option directly, in either case and wherever the bar is; Enter and Right take
// the option under the bar.
TEST(Navigation, LettersChooseWhateverTheBar) {
  struct Case {
    std::vector<uint16_t> keys;
    int code;
    std::string batch;
  };
  // The menu has three options, so only A to C choose. In the third case D, d, Z, the bracket, F2
  // and 1 must all pass without effect, and the closing Esc ends the run with 1. Two Downs move
  // the bar from First to Third. The last case goes through three sub-menus and runs the option in
  // the fourth box.
  const Case cases[] = {
      {{'C'}, 0, "\r\necho three\r\n" + kLauncher},
      {{'c'}, 0, "\r\necho three\r\n" + kLauncher},
      {{'D', 'd', 'Z', '[', key::kF2, '1', key::kEsc}, 1, "<none>"},
      {{key::kDown, key::kDown, key::kEnter}, 0, "\r\necho three\r\n" + kLauncher},
      {{key::kDown, key::kDown, key::kRight}, 0, "\r\necho three\r\n" + kLauncher},
      {{'b', 'a', 'a', 'A'}, 0, "\r\necho deepest\r\n" + kLauncher},
  };
  qmtest::for_cases(cases, [](const Case& c) {
    Session s(kMenu);
    s.keys(c.keys);
    EXPECT_EQ(s.run(), c.code);
    EXPECT_EQ(s.batch(), c.batch);
  });
}

// Choosing by letter does not move the bar. Second is opened with b while the bar is on First, and
// after Left the bar must still be on First, so at(2) equals at(0) cell for cell.
TEST(Navigation, ALetterOpensASubMenuAndTheParentsBarStays) {
  Session s(kMenu);
  s.keys({'b', key::kLeft, key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  EXPECT_TRUE(matches(s.at(1), {.top = 7, .left = 19, .text = {"│A  Deep │"}}));
  EXPECT_TRUE(matches(s.at(2), {.name = "bar still on the first",
                                .top = 5,
                                .left = 10,
                                .attributes = {run('h', 10)},
                                .legend = {{'h', 0x79}}}));
  EXPECT_TRUE(same(s.at(2), s.at(0)));
}

// Left and Esc both close a sub-menu, but they differ in what is remembered: Left keeps the bar's
// place for the next opening, Esc puts it back on the first option.
TEST(Navigation, EscOnASubMenuStartsItAtTheTopNextTime) {
  const std::string menu =
      "MB 5 10\r\nO Sub\r\nMB 7 20\r\nO One\r\nB echo 1\r\nO Two\r\nB echo 2\r\nME\r\nME\r\n";
  Session s(menu);
  // Down to "Two", Left back keeps it there; Esc back forgets it.
  s.keys({'a', key::kDown, key::kLeft, key::kEnter, key::kEsc, key::kEnter, key::kEnter});
  EXPECT_EQ(s.run(), 0);
  EXPECT_TRUE(matches(s.at(4), {.name = "bar kept on Two",
                                .top = 8,
                                .left = 20,
                                .attributes = {run('h', 7)},
                                .legend = {{'h', 0x79}}}));
  EXPECT_TRUE(matches(s.at(6), {.name = "back on One",
                                .top = 7,
                                .left = 20,
                                .attributes = {run('h', 7)},
                                .legend = {{'h', 0x79}}}));
  EXPECT_EQ(s.batch(), "\r\necho 1\r\n" + kLauncher);
}

// Each case ends with the menu exactly as it was before the hot key. The keys that close a screen
// must be used up there: an a that got through would run First and give a batch file.
TEST(Navigation, HotKeyScreensLeaveTheMenuAsItWas) {
  const std::vector<std::vector<uint16_t>> cases = {
      {key::kAltB, 'a'},       // the key that ends the blanker chooses nothing
      {key::kAltV, 'a'},       // the key that ends the version box chooses nothing
      {key::kAltH, ' ', ' '},  // both help pages
      {key::kF1, ' ', ' '},
      {key::kAltD, key::kEsc},  // the date box left with Esc
      {key::kAltC, key::kEsc},
      {key::kAltJ, key::kEsc},
      {key::kAltE},  // without /edit it does nothing
  };
  qmtest::for_cases(cases, [](const std::vector<uint16_t>& keys) {
    Session s(kMenu);
    // The bar is moved off the first option beforehand, so a hot key screen that put it back to
    // the top would show up in the comparison.
    s.keys({key::kDown});
    s.keys(keys);
    s.keys({key::kAltQ});
    EXPECT_EQ(s.run(), 1);
    // Down is key 0 and the case's keys follow, so Alt-Q has index size + 1. With Alt-B and a that
    // is at(3), compared with at(1), the menu just after Down.
    EXPECT_TRUE(same(s.at(keys.size() + 1), s.at(1)));
    EXPECT_EQ(s.batch(), "<none>");
  });
}

TEST(Navigation, EightBitMetaLettersAreAltInMenusButTypedInAPassword) {
  // A terminal in eight-bit meta mode sends Alt and a letter as the letter
  // with its high bit set (Alt-C as U+00E3): in the menus and the screens
  // they open that is the Alt key, whether the code page has the character
  // or not.
  struct Case {
    char32_t typed;
    uint16_t alt;
    std::vector<uint16_t> close;
  };
  // Each typed value is the letter's ASCII code plus 0x80: c is 0x63 and gives 0xE3, a capital H
  // is 0x48 and gives 0xC8. The close keys take the opened screen down again, so that Alt-Q
  // reaches the menu.
  const Case cases[] = {
      {0xE3, key::kAltC, {key::kEsc}},  // ã: the calendar
      {0xEA, key::kAltJ, {key::kEsc}},  // ê: the calculator
      {0xC8, key::kAltH, {' ', ' '}},   // È, with Shift: help
      {0xE2, key::kAltB, {'x'}},        // â, a character of the code page: the blanker
      {0xF6, key::kAltV, {'x'}},        // ö: the version box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.typed));
    // Two runs side by side, one given the character and one the real Alt key. Their screens after
    // that key must agree.
    Session meta(kMenu), alt(kMenu);
    meta.r.platform.character(c.typed, 1);
    meta.keys(c.close).keys({key::kAltQ});
    alt.keys({c.alt}).keys(c.close).keys({key::kAltQ});
    EXPECT_EQ(meta.run(), 1);
    EXPECT_EQ(alt.run(), 1);
    EXPECT_TRUE(same(meta.at(1), alt.at(1)));
    // Without this check the test would also pass if both runs had ignored their key and stayed on
    // the menu.
    EXPECT_FALSE(same(meta.at(1), meta.at(0)));
  }
  {
    Session s(kMenu);  // ñ: Alt-Q leaves from a sub-menu
    s.text("b");
    s.r.platform.character(0xF1, 1);
    EXPECT_EQ(s.run(), 1);
    EXPECT_EQ(s.batch(), "<none>");
  }
  // The password field takes the same characters as typed: "ã" is part of
  // the password, not the calendar.
  const std::string guarded = "MB 5 10\r\nO Guarded\r\nP S\xC3\xA3o\r\nB echo ok\r\nME\r\n";
  // Here a chooses the option and the rest is the password, with a small s accepted for the
  // capital in the file. The wrong answer uses 0xE1, which in a menu would count as Alt-A, so it
  // too has to arrive as a character.
  for (const bool right : {true, false}) {
    Session s(guarded);
    s.text("as");
    s.r.platform.character(right ? 0xE3 : 0xE1, 1);  // ã, or á
    s.text("o\r");
    // Only a refusal puts up a box to be closed, and the blank a second later does that. Esc then
    // leaves the menus. After the right password the run has already ended with 0 and Esc is left
    // over.
    if (!right) s.r.platform.key(' ', 1000);
    s.keys({key::kEsc});
    EXPECT_EQ(s.run(), right ? 0 : 1);
    EXPECT_EQ(s.batch(), right ? "\r\necho ok\r\n" + kLauncher : "<none>");
    EXPECT_EQ(s.alarms() > 0, !right);
  }
}

TEST(Navigation, BlankerAtOnceStillLetsTheUserLeave) {
  // With no idle time at all the blanker starts as soon as the menu waits;
  // the key that ends it is used up, the next one reaches the menu.
  Session s(kMenu, "savescreentime=0\r\n");
  s.keys({key::kEsc, key::kEsc});
  EXPECT_EQ(s.run(), 1);
  EXPECT_EQ(s.at(0).row_text(0), full_row("press any key to continue"));
  EXPECT_TRUE(matches(s.at(1), {.top = 5, .left = 9, .text = {"│A  First  │"}}));
}

// The two config lines are judged one by one: the refused top-bar colour does not hold back the
// border colour that comes after it.
TEST(Navigation, ARefusedBarColourLeavesTheBorderAndTheHighlight) {
  // A light top-bar colour is refused by the set-colours words: the bar is
  // written in 0x07, and the border and the highlight keep their colours.
  Session s(kMenu, "topbarcolor=light_grey\r\nbordercolor=blue\r\n");
  // The 1.5 second wait lets the clock tick before Down is taken, so at(1) shows the time as the
  // running clock writes it and not only as first painted.
  s.r.platform.key(key::kDown, 1500);
  s.keys({key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  const qm::Screen& m = s.at(1);
  EXPECT_TRUE(matches(m, {.name = "the clock after a tick",
                          .top = 0,
                          .left = 71,
                          .attributes = {run('n', 8)},
                          .legend = {{'n', 0x07}}}));
  EXPECT_EQ(m.border, 1);
  EXPECT_TRUE(matches(m, {.name = "the bar on the second option",
                          .top = 6,
                          .left = 10,
                          .attributes = {run('h', 10)},
                          .legend = {{'h', 0x79}}}));
}

// Alt-Q at the second sub-menu ends the program at once, without an Esc for each level, and the
// boxes are cleared from the screen.
TEST(Navigation, AltQLeavesFromAnyDepth) {
  Session s(kMenu);
  s.keys({'b', 'a', key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  EXPECT_EQ(s.r.row(5), full_row());
}

// Letters A to E follow the order of the options. Guarded command has its P line between two B
// lines, so a refusal must also drop the line before it. The plain link has a blank after /m and
// the guarded one has none; both lead to other.mnu.
const std::string kGuarded =
    "MB 5 10\r\n"
    "O Guarded sub\r\nMS behind a password\r\nP Se Cret\r\nMB 8 20\r\nO Inside\r\nB echo inside\r\nME\r\n"
    "O Guarded link\r\nP link\r\nL /mother.mnu\r\n"
    "O Guarded command\r\nB echo before\r\nP tools\r\nB echo after\r\n"
    "O Open sub\r\nMS no password\r\nMB 8 40\r\nO Free\r\nB echo free\r\nME\r\n"
    "O Plain link\r\nL /m other.mnu\r\n"
    "ME\r\n";
// A single option, so the letters of kGuarded beyond A choose nothing here. That lets a test tell
// which of the two files is loaded.
const std::string kOther = "MB 3 3\r\nO Other\r\nB echo other\r\nME\r\n";

TEST(Navigation, PasswordsAtEveryPlace) {
  struct Case {
    const char* name;
    std::string script;  // keys typed, one per character; '~' is Esc, '_' a blank a second later
    int code;
    std::string batch;
    int alarms;
  };
  const std::string inside = "\r\necho inside\r\n" + kLauncher;
  const std::string other = "\r\necho other\r\nqmoor.bat /mother.mnu /cconfig.mnu";
  // Passwords match without regard to case or blanks: "secret" and "SE CRET" both open "Se Cret".
  // In "bx\r_da" the b picks the link, x is refused, the blank closes the box, and d then a reach
  // Free. As other.mnu has no option D, this proves the old file is in force again.
  const Case cases[] = {
      {"sub-menu, right", "asecret\ra", 0, inside, 0},
      {"sub-menu, capitals and blanks", "aSE CRET\ra", 0, inside, 0},
      {"sub-menu, wrong", "anope\r_~", 1, "<none>", 1},
      {"sub-menu without a password", "da", 0, "\r\necho free\r\n" + kLauncher, 0},
      {"link, right", "blink\ra", 0, other, 0},
      {"link, capitals", "bL I N K\ra", 0, other, 0},
      {"link, wrong: the old files again", "bx\r_da", 0, "\r\necho free\r\n" + kLauncher, 1},
      {"link without a password", "ea", 0, other, 0},
      {"command, right", "ctools\r", 0, "\r\necho before\r\necho after\r\n" + kLauncher, 0},
      {"command, capitals and blanks", "c TOOLS \r", 0,
       "\r\necho before\r\necho after\r\n" + kLauncher, 0},
      {"command, wrong: deleted, menus back", "cx\r_~", 1, "<none>", 1},
  };
  qmtest::for_cases(cases, [](const Case& c) {
    Session s(kGuarded);
    // The linked file must be there before run(), since the link is followed during the run.
    s.dir.write("other.mnu", kOther);
    for (char ch : c.script) {
      if (ch == '~') s.r.platform.key(key::kEsc, 1);
      else if (ch == '_') s.r.platform.key(' ', 1000);
      else s.r.platform.key(static_cast<uint8_t>(ch), 1);
    }
    EXPECT_EQ(s.run(), c.code);
    EXPECT_EQ(s.batch(), c.batch);
    // Only whether an alarm sounded is compared, not how many times, so a 1 in the table means at
    // least one.
    EXPECT_EQ(s.alarms() > 0, c.alarms > 0);
  });
}

// The keys are a to choose, x and Enter for the wrong password, a blank to close the box, then
// Esc. The last recorded screen is the one Esc was taken on, and it must equal the first, with no
// trace of the prompt or the box.
TEST(Navigation, WrongSubMenuPasswordKeepsTheMainMenu) {
  Session s(kGuarded);
  s.text("ax\r ").keys({key::kEsc});
  EXPECT_EQ(s.run(), 1);
  const std::size_t last = s.r.platform.input_screens.size() - 1;
  EXPECT_TRUE(same(s.at(last), s.at(0)));
}

// With autoreturn=no a finished option does not come back to the menus, but a refused password is
// no finished option: the menus return and wait for Esc.
TEST(Navigation, RefusedPasswordWithoutAutoreturnBringsMenusBack) {
  const std::string menu = "MB 5 10\r\nO Guarded\r\nP pw\r\nB echo x\r\nME\r\n";
  Session s(menu, "autoreturn=no\r\n");
  s.text("ano\r");
  s.r.platform.key(' ', 1000);
  s.keys({key::kEsc});
  EXPECT_EQ(s.run(), 1);
  EXPECT_GT(s.alarms(), 0) << "Access Denied! was shown";
  const std::size_t last = s.r.platform.input_screens.size() - 1;
  EXPECT_TRUE(matches(s.at(last),
                      {.name = "menus came back", .top = 5, .left = 9, .text = {"│A  Guarded │"}}));
  EXPECT_EQ(s.batch(), "<none>");
  EXPECT_EQ(s.r.row(5), full_row()) << "the exit after it clears the screen";
}

// Esc first shows the exit notice, the blank closes it, and only then is the password asked for.
// It is matched like the others, so "B Y E" is accepted for "Bye".
TEST(Navigation, ExitPassword) {
  const std::string config = "exitpassword=Bye\r\n";
  {
    Session s(kMenu, config);
    s.keys({key::kEsc, ' '}).text("B Y E\r");
    EXPECT_EQ(s.run(), 1);
    EXPECT_EQ(s.alarms(), 0);
  }
  {
    Session s(kMenu, config);
    s.keys({key::kEsc, ' '}).text("no\r");
    s.r.platform.key(' ', 1000);
    // The blank before this closes the refusal box, so c reaches the main menu and runs Third,
    // hence the exit code 0.
    s.keys({'c'});
    EXPECT_EQ(s.run(), 0) << "a wrong answer brings the menus back";
    EXPECT_GT(s.alarms(), 0);
  }
}

// Handing over gives exit code 0 and leaves the menu on the screen with "working ..." on the
// bottom row. The batch file starts with an empty line, then has the option's B lines and the
// launcher.
TEST(Navigation, ChoosingAnOptionHandsOver) {
  Session s(kMenu);
  s.keys({key::kEnter});
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.batch(), "\r\necho one\r\n" + kLauncher);
  EXPECT_EQ(s.r.row(24).substr(0, 11), "working ...") << "the menu screen stays";
  EXPECT_EQ(s.r.row(5).substr(9, 12),
            "\xB3"
            "A  First  \xB3");
  // The program must have closed its files by the time it hands over.
  EXPECT_EQ(s.r.console->files.open_count(), 0u);
}

TEST(Navigation, ExitClearLeavesACleanScreen) {
  Session s(kMenu, "exitclear=yes\r\n");
  s.keys({key::kEnter});
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.r.row(24), full_row());
}

// Neither option has a B line, and autoreturn=no leaves out the launcher, so the batch text is
// empty and the exit code is 1. With autoreturn on, a bare option still gives the launcher and 0,
// as the "ME, then L" case further down shows.
TEST(Navigation, NothingToRunEndsWithOne) {
  Session s("MB 5 10\r\nO Empty\r\nO Other\r\nME\r\n", "autoreturn=no\r\n");
  s.keys({key::kEnter});
  EXPECT_EQ(s.run(), 1);
  EXPECT_EQ(s.batch(), "");
}

TEST(Navigation, OddMenuFiles) {
  {
    // Without an MB line there is no menu to show: the run ends with 1 by itself, with no key
    // scripted, after the search message on row 11.
    Session s("C no menu block at all\r\nB echo stray\r\n");
    EXPECT_EQ(s.run(), 1);
    EXPECT_NE(s.r.row(11).find("menu not found - searching for [   0mb]"), std::string::npos)
        << dump(s.r.screen());
  }
  {
    // A block without options: choosing does nothing, Esc still leaves.
    Session s("MB 5 10\r\nME\r\n");
    s.keys({key::kEnter, key::kRight, 'a', 'A', key::kDown, key::kEsc});
    EXPECT_EQ(s.run(), 1);
    EXPECT_EQ(s.batch(), "<none>");
    // With no options the frame closes on itself: top edge on row 4, bottom edge on row 5, one
    // cell wide inside.
    EXPECT_TRUE(matches(s.at(0), {.top = 4, .left = 8, .text = {"░┌─┐", "░└─┘"}}));
  }
}

TEST(Navigation, BoxesClampedAtTheEdges) {
  // Column 70 with 20-character option texts moves to 57; ten options from
  // row 18 show rows 18 to 21 and scroll.
  std::string menu = "MB 18 70\r\n";
  for (int i = 0; i < 10; ++i)
    menu += "O option number #" + std::to_string(i) + "!\r\nB echo " + std::to_string(i) + "\r\n";
  menu += "ME\r\n";
  Session s(menu);
  // End goes to the tenth option, so at(0) shows A to D and at(1) shows G to J in the same four
  // rows. Across, the text takes columns 57 to 77, the frame column 78 and the shadow column 79,
  // the last on the screen.
  s.keys({key::kEnd, key::kEnter});
  EXPECT_EQ(s.run(), 0);
  const qm::Screen& m = s.at(0);
  // The shadow falls on row 23, columns 57-79, and on column 79.
  const qmtest::Legend legend = {{'b', 0x17}, {'f', 0x3D}, {'h', 0x79}, {'o', 0x3E}, {'s', 0x07}};
  EXPECT_TRUE(matches(m, {.name = "box at its first option",
                          .top = 17,
                          .left = 55,
                          .text = {"░┌─────────────────────┐░", "░│A  option number #0! │░",
                                   "░│B  option number #1! │░", "░│C  option number #2! │░",
                                   "░│D  option number #3! │░", "░└─────────────────────┘░",
                                   "░░░░░░░░░░░░░░░░░░░░░░░░░"},
                          .attributes = qmtest::lines({"bfffffffffffffffffffffffb",
                                                       "bfhhhhhhhhhhhhhhhhhhhhhfs",
                                                       {3, "bfooooooooooooooooooooofs"},
                                                       "bfffffffffffffffffffffffs",
                                                       "bbsssssssssssssssssssssss"}),
                          .legend = legend}));
  EXPECT_TRUE(matches(s.at(1), {.name = "scrolled to the last",
                                .top = 18,
                                .left = 56,
                                .text = {"│G  option number #6! │░", "│H  option number #7! │░",
                                         "│I  option number #8! │░", "│J  option number #9! │░"},
                                .attributes = qmtest::lines(
                                    {{3, "fooooooooooooooooooooofs"}, "fhhhhhhhhhhhhhhhhhhhhhfs"}),
                                .legend = legend}));
  EXPECT_EQ(s.batch(), "\r\necho 9\r\n" + kLauncher);
}

TEST(Navigation, TwentySixOptionsInAThreeRowBox) {
  // The third number, 2, limits the box to three rows, 5 to 7, whatever the number of options.
  std::string menu = "MB 5 10 2\r\n";
  for (int i = 0; i < 26; ++i)
    menu += "O item " + std::to_string(i + 1) + "\r\nB echo " + std::to_string(i + 1) + "\r\n";
  menu += "ME\r\n";
  // Up on the first option wraps round to the last. Letters reach options that are scrolled out of
  // sight, so M runs item 13. PgDn moves by the three visible rows: from item 1 to 4, then to 7.
  for (const auto& [keys, batch] : std::vector<std::pair<std::vector<uint16_t>, std::string>>{
           {{key::kEnd, key::kEnter}, "echo 26"},
           {{key::kUp, key::kEnter}, "echo 26"},
           {{'z'}, "echo 26"},
           {{'M'}, "echo 13"},
           {{key::kPgDn, key::kPgDn, key::kEnter}, "echo 7"}}) {
    Session s(menu);
    s.keys(keys);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.batch(), "\r\n" + batch + "\r\n" + kLauncher);
  }
  Session s(menu);
  s.keys({key::kEnd, key::kAltQ});
  s.run();
  EXPECT_TRUE(matches(s.at(1), {.name = "the frame stays at 3 rows",
                                .top = 5,
                                .left = 9,
                                .text = {"│X  item 24", "│Y  item 25", "│Z  item 26", "└──"}}));
}

TEST(Navigation, NinetyNineNestedMenusOpenAndCloseExactly) {
  // The main menu and 98 sub-menus, each inside the one before: 99 levels.
  std::string menu;
  // Start rows run from 2 to 16 and columns from 1 to 50, so the boxes overlap in many ways and
  // each one has to restore what it covered.
  for (int i = 0; i < 99; ++i) {
    menu += "MB " + std::to_string(2 + i % 15) + " " + std::to_string(1 + (i * 7) % 50) + "\r\n";
    menu += i < 98 ? "O Level " + std::to_string(i + 1) + "\r\n" : "O Leaf\r\nB echo leaf\r\n";
  }
  // The ME lines all come at the end, which is what makes each block lie inside the option of the
  // block before.
  for (int i = 0; i < 99; ++i) menu += "ME\r\n";
  Session s(menu);
  std::vector<uint16_t> keys(98, 'a');
  keys.insert(keys.end(), 98, key::kEsc);
  keys.push_back(key::kAltQ);
  s.keys(keys);
  EXPECT_EQ(s.run(), 1) << s.r.row(11);
  // Stops here if a key was not taken, because the checks below count on one screen for each of
  // the 197 keys: 98 openings, 98 Escs and Alt-Q.
  ASSERT_EQ(s.r.platform.input_screens.size(), keys.size());
  // Screen 98 is the innermost menu, whose option stands on row 2 + 98 % 15 = 10.
  EXPECT_NE(s.at(98).row_text(2 + 98 % 15).find("A  Leaf"), std::string::npos);
  EXPECT_TRUE(same(s.at(196), s.at(0)));
}

// A line after the ME that closes an option's block is no part of the
// option: an L line there is never followed, a later block never opened.
TEST(Navigation, NothingAfterTheBlocksEndBelongsToItsLastOption) {
  struct Case {
    const char* name;
    std::string menu;
    std::string batch;
  };
  // When the L line counts, the option's own B line is left out: the last case expects "echo
  // other" and no "echo last". A link followed wrongly in the cases before it would show in the
  // batch text in the same way.
  const Case cases[] = {
      {"B line, then ME, then L", "MB 5 10\r\nO Last\r\nB echo last\r\nME\r\nL /mother.mnu\r\n",
       "\r\necho last\r\n" + kLauncher},
      {"ME, then L", "MB 5 10\r\nO Last\r\nME\r\nL /mother.mnu\r\n", "\r\n" + kLauncher},
      {"MS, ME, then L", "MB 5 10\r\nO Last\r\nMS note\r\nME\r\nL /mother.mnu\r\n",
       "\r\n" + kLauncher},
      {"inner block's last option, parent's L after its ME",
       "MB 5 10\r\nO Sub\r\nMB 8 20\r\nO Inner\r\nB echo inner\r\nME\r\nL /mother.mnu\r\nME\r\n",
       "\r\necho inner\r\n" + kLauncher},
      {"ME, then a second block",
       "MB 5 10\r\nO Last\r\nB echo last\r\nME\r\nMB 8 20\r\nO Away\r\nME\r\n",
       "\r\necho last\r\n" + kLauncher},
      {"L inside the block still followed",
       "MB 5 10\r\nO Last\r\nB echo last\r\nL /mother.mnu\r\nME\r\n",
       "\r\necho other\r\nqmoor.bat /mother.mnu /cconfig.mnu"},
  };
  for (const Case& c : cases) {
    Session s(c.menu);
    s.dir.write("other.mnu", kOther);
    // The case name's first letter picks the keys, so the name with the small i must keep it: that
    // case opens Sub and then chooses Inner. In the others a chooses Last, and Enter matters only
    // if the link was followed, where it runs Other.
    s.text(c.name[0] == 'i' ? "aa" : "a\ra");
    EXPECT_EQ(s.run(), 0) << c.name;
    EXPECT_EQ(s.batch(), c.batch) << c.name;
  }
}

TEST(Navigation, PlainLinkLineReadsTheOtherFile) {
  Session s(kGuarded);
  s.dir.write("other.mnu", kOther);
  // Key 0 follows the link and Alt-Q is key 1, so at(1) is the linked menu. Its MB 3 3 puts the
  // frame's side at row 3, column 2.
  s.text("e").keys({key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  EXPECT_EQ(s.at(1).row_text(3).substr(2, 11),
            "\xB3"
            "A  Other \xB3");
  EXPECT_EQ(s.at(1).row_text(0).substr(0, 10), " 03/03/93 ") << "the bars are not painted again";
}

// The mouse through the menus: the bar follows the pointer, a click acts
// on its release, and the second click of a double-click, which comes
// within the double-click time of the menu it opened, chooses nothing.
// The sub-menu's option lies under the pointer that opened it.
TEST(Navigation, MouseThroughTheMenus) {
  // Sub is on row 7 of the main menu and its own option In also starts at row 7, column 12, so a
  // pointer that has just clicked Sub already lies on In.
  const std::string menu =
      "MB 5 10\r\nO One\r\nB echo 1\r\nO Two\r\nB echo 2\r\nO Sub\r\nMB 7 12\r\nO In\r\nB echo in\r\n"
      "ME\r\nME\r\n";
  struct Event {
    int row, col;  // a mouse report; row -1: the key in col
    unsigned buttons;
    int64_t after;
  };
  struct Case {
    const char* name;
    std::vector<Event> events;
    int code;
    std::string batch;
  };
  const int kKey = -1;
  // Button 1 is the left one, 2 the right, and 0 reports the release. In the double-click case the
  // second press comes 150 ms after the first release and is ignored; in the next case it comes
  // after 500 ms and runs In. A press counts only for the menu it was made on: when Esc closes the
  // sub-menu before the release, nothing is chosen.
  const Case cases[] = {
      {"pointer down a row, click",
       {{6, 12, 0, 500}, {6, 12, 1, 100}, {6, 12, 0, 80}},
       0,
       "\r\necho 2\r\n" + kLauncher},
      {"right click on the main menu leaves", {{5, 12, 2, 500}, {5, 12, 0, 80}}, 1, "<none>"},
      {"into the sub-menu, right click back, up two, click",
       {{7, 12, 0, 500},
        {7, 12, 1, 100},
        {7, 12, 0, 80},
        {7, 16, 2, 600},
        {7, 16, 0, 80},
        {6, 12, 0, 600},
        {5, 12, 0, 100},
        {5, 12, 1, 100},
        {5, 12, 0, 80}},
       0,
       "\r\necho 1\r\n" + kLauncher},
      {"a double-click on the sub-menu's line runs nothing",
       {{7, 14, 1, 500},
        {7, 14, 0, 80},
        {7, 14, 1, 150},
        {7, 14, 0, 80},
        {kKey, key::kEsc, 0, 500},
        {kKey, key::kEsc, 0, 500}},
       1,
       "<none>"},
      {"a second click after the double-click time chooses",
       {{7, 14, 1, 500}, {7, 14, 0, 80}, {7, 14, 1, 500}, {7, 14, 0, 80}},
       0,
       "\r\necho in\r\n" + kLauncher},
      {"a press on the sub-menu, released there after the menu went back, runs nothing",
       {{7, 14, 1, 500},
        {7, 14, 0, 80},
        {7, 14, 1, 500},
        {kKey, key::kEsc, 0, 50},
        {7, 14, 0, 500},
        {kKey, key::kEsc, 0, 500}},
       1,
       "<none>"},
      {"a click beside the sub-menu's box chooses nothing",
       {{7, 12, 0, 500},
        {7, 12, 1, 100},
        {7, 12, 0, 80},
        {7, 24, 1, 600},
        {7, 24, 0, 80},
        {kKey, key::kEsc, 0, 500},
        {kKey, key::kEsc, 0, 500}},
       1,
       "<none>"},
      {"a click on the top bar, then Enter",
       {{0, 40, 1, 500}, {0, 40, 0, 80}, {kKey, key::kEnter, 0, 500}},
       0,
       "\r\necho 1\r\n" + kLauncher},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    // The mouse is turned on in the config and the platform is told that it has one, both before
    // run().
    Session s(menu, "usemouse=yes\r\n");
    s.r.platform.has_mouse = true;
    for (const Event& e : c.events) {
      // For a key event the col field carries the key code, and the buttons are not looked at.
      if (e.row == kKey) s.r.platform.key(static_cast<uint16_t>(e.col), e.after);
      else s.r.platform.mouse(e.row, e.col, e.buttons, e.after);
    }
    EXPECT_EQ(s.run(), c.code);
    EXPECT_EQ(s.batch(), c.batch);
  });
}

}  // namespace
