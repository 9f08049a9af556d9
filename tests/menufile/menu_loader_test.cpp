// The menu loader: its refusals and their order, the classification of
// statements, the elements it keeps, the menu numbers and the limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menufile/menu_messages.h"
#include "support/list_lines.h"
#include "support/session.h"

namespace {

using qmtest::carriage_return_line_feed;
using qmtest::MenuLoad;

using qmtest::blocks;
using qmtest::MessageCase;
using qmtest::nested;
using qmtest::repeat;

// The cases come from menu_message_cases; each holds a file's bytes and name with the message and
// line number it must be refused with.
class MenuLoaderMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(MenuLoaderMessages, Stops) {
  const MessageCase& c = GetParam();
  MenuLoad m;
  m.load(c.file, c.file_name);
  // ASSERT and not EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(m.refusal.has_value());
  EXPECT_EQ(*m.refusal, c.message);
  EXPECT_EQ(m.refusal_line, c.line);
}

INSTANTIATE_TEST_SUITE_P(MenuLoader, MenuLoaderMessages,
                         testing::ValuesIn(qmtest::menu_message_cases()),
                         [](const testing::TestParamInfo<MessageCase>& p) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits and underscores.
                           return std::string(p.param.name);
                         });

TEST(MenuLoader, MissingFile) {
  MenuLoad m;
  // The form of load with one argument writes no file, so the name is really missing. An empty
  // refusal would compare unequal to the text, so has_value need not be checked first.
  m.load("nothere.mnu");
  EXPECT_EQ(m.refusal, "unable to open menu file nothere.mnu");
}

TEST(MenuLoader, ThreeLineExample) {
  MenuLoad m;
  m.load(carriage_return_line_feed({"MB 5 10", "O First", "ME"}), "quilmoor.mnu");
  ASSERT_FALSE(m.refusal);
  // Each kept line is stored behind its menu number, right-aligned in four characters. Three
  // elements of one blank follow the last line; they are part of the list but not of
  // menulinecount, which is 3 here while the list holds 6.
  EXPECT_EQ(qmtest::list_lines(m.table.menulines),
            (std::vector<std::string>{"   0MB 5 10", "   0O First", "   0ME", " ", " ", " "}));
  EXPECT_EQ(m.table.menulinecount, 3);
  // Menus are numbered from 0, so lastmenu is 0 with a single menu. curmenu is -1 because its "ME"
  // has closed the only open block.
  EXPECT_EQ(m.table.lastmenu, 0);
  EXPECT_EQ(m.table.curmenu, -1);
  EXPECT_EQ(m.table.mbcount, 1);
  EXPECT_EQ(m.table.mecount, 1);
  EXPECT_EQ(m.table.optioncount[0], 1);
  EXPECT_EQ(m.table.menufileline, 3);
  EXPECT_EQ(m.console.files.open_count(), 0u);
}

TEST(MenuLoader, LinesReadCountsOnAndIsShown) {
  MenuLoad m;
  // Set before the load so that the counter shown on the screen can be told by its colour.
  m.console.screen.standard = 0x5F;
  m.linesread = 7;  // lines of the configuration file before
  m.load(carriage_return_line_feed({"C menus", "", "MB 5 10", "ME"}), "quilmoor.mnu");
  ASSERT_FALSE(m.refusal);
  // 7 lines from before and 4 here make 11, the comment and the empty line included. menufileline
  // counts this file alone, which is why it stays at 4.
  EXPECT_EQ(m.linesread, 11);
  EXPECT_EQ(m.table.menufileline, 4);
  EXPECT_EQ(m.console.screen.row_text(11).substr(46, 4), "  11");
  // row_attributes gives two hex digits for each cell, so the four cells from column 46 are the
  // eight characters from position 92.
  EXPECT_EQ(m.console.screen.row_attributes(11).substr(92, 8), "5F5F5F5F");
}

TEST(MenuLoader, Classification) {
  // Two characters and 58 more make exactly 60, the longest batch line that is accepted. The
  // option below has one more, "!", and loses just that: an overlong option is cut, an overlong
  // batch line is refused.
  const std::string sixty = "B " + std::string(58, 'b');
  const std::string option61 = "O " + std::string(58, 'o') + "!";
  MenuLoad m;
  m.load(
      carriage_return_line_feed({"MB 5 10",
                                 sixty,                       // exactly 60: kept whole
                                 option61,                    // an option of 61: cut to 60
                                 "C" + std::string(80, 'c'),  // a long comment is skipped
                                 "c small comment",
                                 "O",  // one character: skipped
                                 "B",
                                 "   ",
                                 "Mb 5 10",  // mixed-case words fall through
                                 "mB 5 10",
                                 "Me",
                                 "mE",
                                 "Ms mixed",
                                 "mS mixed",
                                 "X unknown",
                                 "o small option",
                                 "b small batch",
                                 "p small password",
                                 "l small link",
                                 "Bx any second character",
                                 "P\tpassword",
                                 "Lx",
                                 " \t  O indented  ",  // leading blanks and tabs, trailing blanks
                                 "B tab stays\t",
                                 "me"}),
      "quilmoor.mnu");
  ASSERT_FALSE(m.refusal) << *m.refusal;
  // 13 of the 25 lines are kept. "MB" and "ME" count in capitals or in small letters but not
  // mixed, while the letters O, B, P and L count in either case with any second character.
  // Trailing blanks go, but a trailing tab stays.
  EXPECT_EQ(qmtest::list_lines(m.table.menulines),
            (std::vector<std::string>{
                "   0MB 5 10", "   0" + sixty, "   0" + option61.substr(0, 60),
                "   0o small option", "   0b small batch", "   0p small password",
                "   0l small link", "   0Bx any second character", "   0P\tpassword", "   0Lx",
                "   0O indented", "   0B tab stays\t", "   0me", " ", " ", " "}));
  EXPECT_EQ(m.table.menulinecount, 13);
  // The options are the one cut to 60, "o small option" and the indented one.
  EXPECT_EQ(m.table.optioncount[0], 3);
  EXPECT_EQ(m.table.menufileline, 25);
}

// A message is kept only as the first statement after an option. The comment and the empty line in
// between do not break that link, but "MS second" and "MS after B" come too late, and those before
// the first option have nothing to belong to.
TEST(MenuLoader, MessagesFollowOnlyAnOption) {
  MenuLoad m;
  m.load(carriage_return_line_feed({"MS first menu line", "MB 5 10", "MS after MB", "O First",
                                    "C between", "", "MS for First", "MS second", "B echo",
                                    "MS after B", "o Second", "ms small for Second", "ME"}),
         "quilmoor.mnu");
  ASSERT_FALSE(m.refusal) << *m.refusal;
  EXPECT_EQ(qmtest::list_lines(m.table.menulines),
            (std::vector<std::string>{"   0MB 5 10", "   0O First", "   0MS for First",
                                      "   0B echo", "   0o Second", "   0ms small for Second",
                                      "   0ME", " ", " ", " "}));
  EXPECT_EQ(m.table.menulinecount, 7);
}

TEST(MenuLoader, LinesOutsideEveryBlockAreNotKept) {
  // Before the first "MB" and after the last "ME" a line belongs to no menu:
  // 30 options pass the limit of 26, and nothing there is kept, but the
  // lines count toward the limit of menu lines as they would in a block (a
  // message only after an option). The line-length limit still holds there.
  MenuLoad m;
  // Had the 30 stray options been counted for a menu, the load would have stopped at the 27th, so
  // a load without refusal shows that they count for none.
  m.load(repeat("O stray", 30) + carriage_return_line_feed({"B before", "MB 5 10", "O First", "ME",
                                                            "B after", "P after", "L /mother.mnu",
                                                            "MS after stray option", "O stray"}),
         "quilmoor.mnu");
  ASSERT_FALSE(m.refusal) << *m.refusal;
  EXPECT_EQ(qmtest::list_lines(m.table.menulines),
            (std::vector<std::string>{"   0MB 5 10", "   0O First", "   0ME", " ", " ", " "}));
  EXPECT_EQ(m.table.menulinecount, 3);
  EXPECT_EQ(m.table.optioncount[0], 1);

  MenuLoad long_line;
  long_line.load(
      carriage_return_line_feed({"MB 5 10", "O First", "ME", "B " + std::string(59, 'x')}),
      "quilmoor.mnu");
  EXPECT_EQ(long_line.refusal, "Max line length exceeded (60 ) at line 4 in quilmoor.mnu");
}

// Lines outside every block are not kept but still count: with two batch
// lines before the block the file holds 1001 menu lines and is refused at
// the last, with one it holds 1000 and loads.
TEST(MenuLoader, LinesOutsideEveryBlockCountTowardTheLimit) {
  struct Case {
    int before;
    bool refused;
  };
  for (const Case c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(c.before);
    MenuLoad m;
    // With two lines before it the block makes 2 + 1 + 1 + 996 + 1 = 1001 menu lines, so the
    // closing "ME" is the line that goes over. With one line before it the sum is 1000.
    m.load(repeat("B x", c.before) + carriage_return_line_feed({"MB 5 10", "O a"}) +
               repeat("B x", 996) + carriage_return_line_feed({"ME"}),
           "quilmoor.mnu");
    EXPECT_EQ(m.refusal.has_value(), c.refused);
    if (c.refused) {
      EXPECT_EQ(*m.refusal,
                "Maximum number of menu lines ( excluding comments ) is 1000 In quilmoor.mnu");
      EXPECT_EQ(m.refusal_line, 1001);
    } else {
      // 1000 lines counted toward the limit, less the one outside the block.
      EXPECT_EQ(m.table.menulinecount, 999) << "the line before the block is not kept";
    }
  }
}

// Two files joined end to end, each with its byte-order mark: the second
// mark is dropped, so its option is an option and its batch line is its own.
TEST(MenuLoader, AByteOrderMarkAtTheStartOfALaterLineIsDropped) {
  const std::string mark = "\xEF\xBB\xBF";
  MenuLoad m;
  m.load(mark + carriage_return_line_feed({"MB 5 10", "O Alpha", "B a"}) + mark +
             carriage_return_line_feed({"O Beta", "B b", "ME"}),
         "quilmoor.mnu");
  ASSERT_FALSE(m.refusal) << *m.refusal;
  EXPECT_EQ(qmtest::list_lines(m.table.menulines),
            (std::vector<std::string>{"   0MB 5 10", "   0O Alpha", "   0B a", "   0O Beta",
                                      "   0B b", "   0ME", " ", " ", " "}));
  EXPECT_EQ(m.table.optioncount[0], 2);
}

// The last option's commands end with its block: batch and password lines
// after the last "ME" never reach its batch file, and no password is asked.
TEST(MenuLoader, NothingAfterTheLastMeRuns) {
  // The end of every batch file expected here, following the chosen option's own commands.
  const std::string closing = "\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu";
  for (const std::string& after :
       {carriage_return_line_feed({"B echo stray"}),
        carriage_return_line_feed({"P secret", "B echo stray"}),
        carriage_return_line_feed({"MS stray", "B echo stray", "L /mother.mnu"})}) {
    SCOPED_TRACE(after);
    qmtest::Session s(carriage_return_line_feed({"MB 5 10", "O Run", "B echo run", "ME"}) + after);
    // The first Enter chooses the option. "secret" and the second Enter are there for a password
    // prompt that must not come; if it did, the session would wait for input once more and the
    // count of input screens below would not be 1.
    s.keys({qm::key::kEnter}).text("secret").keys({qm::key::kEnter});
    EXPECT_EQ(s.run(), 0);
    // Compared as a whole, so a stray command anywhere in the batch file would show.
    EXPECT_EQ(s.batch(), "\r\necho run" + closing);
    EXPECT_EQ(s.r.platform.input_screens.size(), 1u) << "only the Enter that chose the option";
  }
}

// A menu gets its number when its "MB" is read, in order of appearance and not by depth: "MB 5 5"
// is 3 although it lies directly in menu 0. An "ME" still carries the number of the menu it
// closes, and the lines after it go back to the enclosing menu, as "O d" and "O f" go back to 0.
TEST(MenuLoader, SubMenuNumbering) {
  MenuLoad m;
  m.load(carriage_return_line_feed({"MB 2 2", "O a", "MB 3 3", "O b", "MB 4 4", "O c", "ME", "ME",
                                    "O d", "MB 5 5", "O e", "ME", "O f", "ME", "MB 6 6", "ME"}),
         "quilmoor.mnu");
  ASSERT_FALSE(m.refusal) << *m.refusal;
  std::vector<std::string> tags;
  // Only the number is of interest here; the three blank elements at the end are shorter than four
  // characters and come through as " ".
  for (const auto& e : qmtest::list_lines(m.table.menulines)) tags.push_back(e.substr(0, 4));
  EXPECT_EQ(tags, (std::vector<std::string>{"   0", "   0", "   1", "   1", "   2", "   2", "   2",
                                            "   1", "   0", "   3", "   3", "   3", "   0", "   0",
                                            "   4", "   4", " ", " ", " "}));
  EXPECT_EQ(m.table.lastmenu, 4);
  EXPECT_EQ(m.table.curmenu, -1);
  // "O a", "O d" and "O f": the count of a menu goes on after its sub-menus are closed.
  EXPECT_EQ(m.table.optioncount[0], 3);
  EXPECT_EQ(m.table.optioncount[1], 1);
}

// The main menu reaches its 26 only after the sub-menu has closed, so the count must be kept for
// each menu and not start again at "ME".
TEST(MenuLoader, SubMenuOptionsCountApart) {
  // 13 + 13 options in the main menu around a sub-menu of 26.
  const std::string file = "MB 2 2\r\n" + repeat("O main", 13) + "MB 3 3\r\n" +
                           repeat("O sub", 26) + "ME\r\n" + repeat("O main", 13);
  MenuLoad ok;
  ok.load(file + "ME\r\n", "quilmoor.mnu");
  ASSERT_FALSE(ok.refusal) << *ok.refusal;
  EXPECT_EQ(ok.table.optioncount[0], 26);
  EXPECT_EQ(ok.table.optioncount[1], 26);

  MenuLoad over;
  over.load(file + "O one too many\r\nME\r\n", "quilmoor.mnu");
  // The line number adds up as 1 + 13 + 1 + 26 + 1 + 13 = 55 lines before the option that is one
  // too many.
  EXPECT_EQ(over.refusal,
            "Maximum number of options per menu exceeded(26) In quilmoor.mnu line # 56");
}

TEST(MenuLoader, LimitsThatStillLoad) {
  MenuLoad deep;
  deep.load(nested(99), "quilmoor.mnu");
  EXPECT_FALSE(deep.refusal) << *deep.refusal;
  // 99 nested menus have the numbers 0 to 98. The innermost "MB" is element 99, its "ME" follows
  // at once, and the outermost "ME" is element 198, the last of the 2 * 99 lines.
  EXPECT_EQ(deep.table.lastmenu, 98);
  EXPECT_EQ(deep.element(99), "  98MB 2 2");
  EXPECT_EQ(deep.element(100), "  98ME");
  EXPECT_EQ(deep.element(198), "   0ME");

  MenuLoad many;
  many.load(blocks(100), "quilmoor.mnu");
  EXPECT_FALSE(many.refusal) << *many.refusal;
  EXPECT_EQ(many.table.lastmenu, 99);
  // Each block is two lines, so the 100th begins at element 2 * 99 + 1 = 199, and its menu number
  // is 99.
  EXPECT_EQ(many.element(199), "  99MB 2 2");

  // 1000 menu lines, with comments and stray lines that are not counted.
  MenuLoad full;
  full.load(
      "MB 5 10\r\n" + repeat("O opt", 26) + repeat("C note\r\nX dropped\r\nB echo", 972) + "ME\r\n",
      "quilmoor.mnu");
  EXPECT_FALSE(full.refusal) << *full.refusal;
  // 1 + 26 + 972 + 1 = 1000, exactly the limit. The three blank elements come on top and are not
  // checked against it, which gives 1003.
  EXPECT_EQ(full.table.menulinecount, 1000);
  EXPECT_EQ(full.table.menulines.count(), 1003);
}

TEST(MenuLoader, OnlyCommentsAndBlanks) {
  MenuLoad m;
  m.load(carriage_return_line_feed({"C nothing here", "", "   ", "c more"}), "quilmoor.mnu");
  ASSERT_FALSE(m.refusal);
  EXPECT_EQ(m.table.menulinecount, 0);
  // No "MB" was read, so no menu exists and lastmenu keeps its starting value. The file still
  // loads without a refusal, and the list still gets its three blank elements.
  EXPECT_EQ(m.table.lastmenu, -1);
  EXPECT_EQ(qmtest::list_lines(m.table.menulines), (std::vector<std::string>{" ", " ", " "}));
}

TEST(MenuLoader, CreateMenuTableStartsAfresh) {
  qm::MenuTable t;
  // The fields are first set to values that differ from the starting ones, so one that is not
  // reset would show. MenuLoad relies on this reset: it calls create_menu_table before each load.
  t.menulines.append("   0O x");
  t.menulinecount = 5;
  t.topline = 9;
  t.lastmenu = 3;
  t.optioncount[2] = 4;
  qm::create_menu_table(t);
  EXPECT_EQ(t.menulines.count(), 0);
  EXPECT_EQ(t.menulinecount, 0);
  // topline starts at 1 and not 0, in line with the positions in menulines, which count from 1.
  EXPECT_EQ(t.topline, 1);
  EXPECT_EQ(t.lastmenu, -1);
  EXPECT_EQ(t.curmenu, -1);
  EXPECT_EQ(t.optioncount[2], 0);
}

// The two ends are treated differently: blanks and tabs go at the front, but only blanks at the
// back. In "B x \t " the last blank goes and the tab stops the trimming, so the blank before the
// tab stays. A string of blanks and tabs alone is used up from the front and leaves nothing.
TEST(MenuLoader, Trim) {
  EXPECT_EQ(qm::trim(" \t \tO text  "), "O text");
  EXPECT_EQ(qm::trim("B x\t"), "B x\t");
  EXPECT_EQ(qm::trim("B x \t "), "B x \t");
  EXPECT_EQ(qm::trim(" \t "), "");
  EXPECT_EQ(qm::trim(""), "");
}

}  // namespace
