// The calculator window over a painted screen: the face and its fields with
// the shadow, the monochrome colours, the help page and its time limit, the
// decimals prompt, moving the window, a second opening, putting everything
// back on closing, and Alt-J in the running program.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "accessories/calculator_fixture.h"
#include "support/painted.h"
#include "support/screen_picture.h"
#include "support/session.h"

namespace {

using qmtest::CalculatorTest;
using qmtest::Enter;
using qmtest::Esc;
using qmtest::F1;
using qmtest::F2;
using qmtest::field;
using qmtest::Left;
using qmtest::matches;
using qmtest::painted_attributes;
using qmtest::painted_screen;
using qmtest::Right;
using qmtest::run;

// The fresh window at its home place, rows 1 to 21, and its shadow.
const std::array<const char*, 21> kFace = {
    "╔════════════════════════════════════════╗", "║ ┌───────────────┐    ┌───────────────┐ ║",
    "║ │               │ F1 │           0.00│ ║", "║ │               │    ├───────────────┤ ║",
    "║ │               │ F2 │           0.00│ ║", "║ │               │    ├───────────────┤ ║",
    "║ │               │ F3 │           0.00│ ║", "║ │               │    ├───────────────┤ ║",
    "║ │               │ F4 │           0.00│ ║", "║ │               │    └───────────────┘ ║",
    "║ │               │    ┌───────────────┐ ║", "║ │               │    │               │ ║",
    "║ │               │    └───────────────┘ ║", "║ │               │    P = Print Tape    ║",
    "║ └───────────────┘    <ESC> = Return    ║", "║ ┌───────────────┐    L = All Clear     ║",
    "║ │           0.00│    D = Decimals      ║", "║ └───────────────┘    C = Clear Entry   ║",
    "║                                        ║", "║ H = Help   <- =  Left -> = Right       ║",
    "╚════════════════════════════════════════╝",
};
// One letter per cell for rows 1 to 22, each 43 cells wide: 42 of window and one of shadow. The
// shadow lies one row down and one column right, so the top right and bottom left cells are not
// covered by it (~). With the window at column 10, the f runs start at 10 + 24 = 34, the memory
// fields. The z runs are the entry (row 12, column 34) and the total (row 17, column 13).
const std::array<const char*, 22> kFaceAttributes = {
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww~", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
    "wwwwwwwwwwwwwwwwwwwwwwwwfffffffffffffffwwws", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
    "wwwwwwwwwwwwwwwwwwwwwwwwfffffffffffffffwwws", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
    "wwwwwwwwwwwwwwwwwwwwwwwwfffffffffffffffwwws", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
    "wwwwwwwwwwwwwwwwwwwwwwwwfffffffffffffffwwws", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws", "wwwwwwwwwwwwwwwwwwwwwwwwzzzzzzzzzzzzzzzwwws",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
    "wwwzzzzzzzzzzzzzzzwwwwwwwwwwwwwwwwwwwwwwwws", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws", "~ssssssssssssssssssssssssssssssssssssssssss",
};
// Memories at zero share 0x31 with positive ones. A negative value shows in 0x3C, so this legend
// fits only a window without values below zero.
const qmtest::Legend kFaceLegend = {
    {'w', 0x3F}, {'f', 0x31}, {'z', 0x30}, {'s', qmtest::kShadowed}, {'~', qmtest::kUnder}};

// The fresh window at column `left` over `under`, which shows everywhere
// else on the screen.
qmtest::Picture window(const std::string& name, const qm::Screen& under, int left = 10) {
  // The picture holds the address of `under`, not a copy, so that screen must live until the match
  // is done. Rows 0 to 24 take in the whole screen, which is how leftovers far from the window are
  // found too.
  qmtest::Picture p{.name = name,
                    .top = 1,
                    .left = left,
                    .legend = kFaceLegend,
                    .under = &under,
                    .first = 0,
                    .last = 24};
  // The ¤ keeps the place of the cell right of the frame, whose character belongs to the screen
  // below, and brings the row to the 43 cells of its attribute row.
  for (const char* line : kFace) p.text.push_back(std::string(line) + "¤");
  p.text.push_back("");
  // In UTF-8 the mark is longer than one byte, so the row is built by appending; std::string(43,
  // c) takes a single char.
  for (int i = 0; i < 43; ++i) p.text.back() += "¤";
  p.attributes.assign(kFaceAttributes.begin(), kFaceAttributes.end());
  return p;
}

// Whether the screen shows the fresh window at column `left` over the
// painted screen, its shadow drawn fresh beside and below it, and everything
// else as painted.
testing::AssertionResult window_at(const qm::Screen& s, int left) {
  return qmtest::matches(
      s, window("window at column " + std::to_string(left), painted_screen(), left));
}

// The window's frame and inside, rows 1 to 21 from column `left`.
std::string window_cells(const qm::Screen& s, int left) {
  // Text has one byte per cell and attributes have two characters per cell, hence the doubled
  // offset and 84 = 2 x 42. The shadow in the 43rd column and in row 22 is left out, because its
  // characters change with the background at each place; what remains can be compared between
  // places.
  std::string out;
  for (int r = 1; r <= 21; ++r)
    out += s.row_text(r).substr(static_cast<std::size_t>(left), 42) +
           s.row_attributes(r).substr(static_cast<std::size_t>(left) * 2, 84) + "\n";
  return out;
}

// Esc is the only key, so the screen taken with key 0 is the window before any input has changed
// it.
TEST(CalculatorScreen, FreshWindowWithFaceFieldsAndShadow) {
  CalculatorTest t;
  t.keys(Esc);
  t.open();
  const qm::Screen& s = t.at(0);
  EXPECT_TRUE(qmtest::matches(s, window("fresh window", painted_screen())))
      << "the shadow keeps its characters";
  EXPECT_FALSE(s.cursor_visible);
}

// The keys produce a "+" and a "-" tape line, which differ in colour on a colour screen, and a
// pending memory key. All 21 rows of 42 cells must still be 0x0F.
TEST(CalculatorScreen, MonochromeUsesOneColour) {
  CalculatorTest t(false);
  t.keys("5+3-" + F1 + Esc);
  t.open();
  const qm::Screen& s = t.last();
  EXPECT_TRUE(matches(s, {.name = "monochrome window",
                          .top = 1,
                          .left = 10,
                          .attributes = std::vector<std::string>(21, run('m', 42)),
                          .legend = {{'m', 0x0F}}}));
  // The marker sits in the blank cell between the memory's box and the frame: the field covers
  // columns 34 to 48, the box edge is 49 and the frame is 51.
  EXPECT_TRUE(matches(s, {.name = "marker", .top = 3, .left = 50, .text = {"♦"}}));
}

// Key n's screen is taken before that key acts. So the screen at "I" (1) shows what F1 did, and
// the screen at Esc (2) shows what "I" did, which is to complete the memory command and clear the
// marker.
TEST(CalculatorScreen, MemoryMarkerComesAndGoes) {
  CalculatorTest t;
  t.keys(F1 + "I" + Esc);
  t.open();
  EXPECT_TRUE(
      matches(t.at(1),
              {.top = 3, .left = 50, .text = {"♦"}, .attributes = {"f"}, .legend = {{'f', 0x31}}}));
  EXPECT_TRUE(matches(t.at(2), {.top = 3, .left = 50, .text = {" "}}));
}

// The "5" only dismisses the page, so the page is seen at key 1 and the restored window at key 2.
// The page covers rows 2 to 23 from column 10 to 52, beyond the window's frame and shadow, so the
// comparison with the earlier screen checks that those cells come back as well.
TEST(CalculatorScreen, HelpPageOverTheWindowUntilAKeyWhichItConsumes) {
  for (bool colour : {true, false}) {
    CalculatorTest t(colour);
    t.keys("H5").keys(Enter + Esc);
    t.open();
    const qm::Screen& h = t.at(1);
    EXPECT_TRUE(matches(h, {.name = colour ? "help page" : "monochrome help page",
                            .top = 2,
                            .left = 10,
                            .text = {"╔═════════════════════════════════════════╗",
                                     "║    F1 - F4 Refer To Memories            ║",
                                     "║                                         ║",
                                     "║    After Pressing F1 - F4, Press One Of ║",
                                     "║    The Following Keys. Results Will Be  ║",
                                     "║    Placed Into Memory                   ║",
                                     "║                                         ║",
                                     "║    + Add To Memory        | These All   ║",
                                     "║    - Subract From Memory  | Work With   ║",
                                     "║    / Divide Into Memory   | The Current ║",
                                     "║    * Multiply By Memory   | Total       ║",
                                     "║   L = Clear All Memories                ║",
                                     "║   C = Clear Memory                      ║",
                                     "║   I = Insert Entry Into Memory          ║",
                                     "║   R = Recall Memory To Entry            ║",
                                     "╠═════════════════════════════════════════╣",
                                     "║  When  Making  Ordinary  Calculations,  ║",
                                     "║  It Is Not Necessary To Use The '=' Key ║",
                                     "║                                         ║",
                                     "║  Simply Enter The Number, Followed By   ║",
                                     "║  The Appropriate Key ( + - * / )        ║",
                                     "╚═════════════════════════════════════════╝"},
                            .attributes = {run('h', 43)},
                            .legend = {{'h', colour ? 0x5F : 0x70}},
                            .under = &t.at(0),
                            .first = 0,
                            .last = 24}));
    // The page goes as it came, and "5" went with it.
    EXPECT_TRUE(qmtest::same(t.at(2), t.at(0)));
    EXPECT_EQ(t.calc.entry, 0);
  }
}

// Esc arrives 21 seconds after "H" on the virtual clock. By then the page has gone, so Esc reaches
// the calculator and closes it.
TEST(CalculatorScreen, HelpPageClosesByItselfAfterTwentySeconds) {
  CalculatorTest t;
  t.keys("H").keys(Esc, 21000);
  t.open();
  EXPECT_TRUE(qmtest::same(t.last(), t.at(0)));
  EXPECT_GE(t.platform.virtual_milliseconds(), 21000);

  // A key within the 20 seconds is the help page's.
  CalculatorTest u;
  u.keys("H").keys(Esc, 19000);
  // At 19 seconds the page is still up and takes Esc for itself. The calculator then asks for
  // another key, finds the script empty, and the exception proves that Esc did not close it.
  EXPECT_THROW(u.open(), qm::ScriptExhausted);
}

// Keys 0 to 4 are d, 7, Enter, 3, Enter; the last Enter and Esc give a redrawn window to look at.
// The prompt takes 11 cells, columns 12 to 22 of row 19, with the digit in the last one.
TEST(CalculatorScreen, DecimalsPromptRefusesSevenToNine) {
  CalculatorTest t;
  t.keys("d7" + Enter + "3" + Enter).keys(Enter + Esc);
  t.open();
  const qmtest::Legend legend = {{'p', 0x71}, {'n', 0x74}, {'w', 0x3F}};
  auto prompt = [&](const char* text, const char* attributes) {
    return qmtest::Picture{.name = text,
                           .top = 19,
                           .left = 12,
                           .text = {text},
                           .attributes = {attributes},
                           .legend = legend};
  };
  // At "7": the prompt with its field at 0.
  EXPECT_TRUE(matches(t.at(1), prompt("Decimals  0", "ppppppppppn")));
  EXPECT_TRUE(matches(t.at(2), prompt("Decimals  7", "ppppppppppn")));
  // Leaving with 7 brought 0 back and kept the prompt.
  EXPECT_TRUE(matches(t.at(3), prompt("Decimals  0", "ppppppppppn")));
  // Once 3 is taken, the prompt is erased in the window's colour.
  const qm::Screen& s = t.last();
  EXPECT_TRUE(matches(s, prompt("           ", "wwwwwwwwwww")));
  // The new count applies at once to values already on the screen, here the total and memory 1,
  // not just to later input.
  EXPECT_EQ(field(s, 17, 13), "          0.000");
  EXPECT_EQ(field(s, 3, 34), "          0.000");
  EXPECT_EQ(t.calc.decimals, 3);
  // Three decimals, the point and seven integer places make 11. More decimals leave fewer integer
  // places, as with nine at D = 2.
  EXPECT_EQ(t.calc.width, 11);
}

// Three Lefts go 10, 5, 0 and stay at 0; nine Rights reach 35 after seven and stay there. The list
// starts with 10 because each screen precedes its key's effect, so 12 arrows and Esc give 13
// places.
TEST(CalculatorScreen, WindowSlidesByFiveBetweenZeroAndThirtyFive) {
  CalculatorTest t;
  t.keys(Left + Left + Left);
  for (int i = 0; i < 9; ++i) t.keys(Right);
  t.keys(Esc);
  t.open();
  // No strip of the old place or its shadow is left behind, and the shadow
  // is drawn afresh at every place.
  const int lefts[] = {10, 5, 0, 0, 5, 10, 15, 20, 25, 30, 35, 35, 35};
  for (std::size_t i = 0; i < std::size(lefts); ++i)
    EXPECT_TRUE(window_at(t.at(i), lefts[i])) << "key " << i;
  // The frame is 42 wide, so its last column is 35 + 41 = 76, which leaves column 77 for the
  // shadow. The byte is the corner ╗ in code page 437.
  EXPECT_EQ(t.last().row_text(1)[76], '\xBB') << "at 35 the frame ends on column 76";
}

// The window is given a tape line and a changed total first, so a slide that redrew a fresh face
// would fail. Keys 0 to 7 enter these, and key 8 is the first arrow.
TEST(CalculatorScreen, SlidingKeepsTheFaceCellForCell) {
  CalculatorTest t;
  t.keys("12" + F2 + "+" + "7.5-" + Right + Right + Left + Left + Left + Esc);
  t.open();
  const std::string face = window_cells(t.at(8), 10);  // when the first arrow is taken
  const int lefts[] = {15, 20, 15, 10, 5};
  for (std::size_t i = 0; i < std::size(lefts); ++i)
    EXPECT_EQ(window_cells(t.at(9 + i), lefts[i]), face) << "after slide " << i;
}

TEST(CalculatorScreen, PendingMemoryThenArrowSlidesKeepingMemoryMode) {
  CalculatorTest t;
  t.keys("5+" + F1 + Right + "+" + Esc);
  t.open();
  // The marker was drawn after the image was kept, so it stays behind.
  EXPECT_TRUE(matches(t.at(3), {.top = 3, .left = 50, .text = {"♦"}}));
  EXPECT_TRUE(matches(t.at(4), {.top = 3, .left = 55, .text = {" "}}));
  EXPECT_TRUE(matches(t.at(4), {.top = 1, .left = 15, .text = {"╔"}}));
  // Memory 1 becomes 0 + 5. Had the arrow ended memory mode, the "+" would have added the entry to
  // the total again and made it 10.
  EXPECT_EQ(t.calc.memory[0], 5) << "the + after the arrow went to memory 1";
  EXPECT_EQ(t.calc.total, 5);
}

// Both openings share `t.calc`, which carries decimals, total and memories over. The window's
// place, the screen tape and print tape start anew, although the first opening left the window at
// column 5 with printing on.
TEST(CalculatorScreen, SecondOpeningKeepsValuesAtColumnTenPrintTapeOff) {
  CalculatorTest t;
  t.platform.printer_is_ready = true;
  t.keys("d3" + Enter + "P7+" + F1 + "I" + Left + Esc);
  t.open();
  EXPECT_EQ(t.platform.printed, "\r\n          7.000+");
  // Screens keep accumulating over both openings, so the count so far is the index of the second
  // opening's first screen.
  const std::size_t first = t.platform.input_screens.size();
  t.keys("3+" + Esc);
  t.open();
  const qm::Screen& s = t.at(first);
  EXPECT_TRUE(matches(s, {.top = 1, .left = 10, .text = {"╔"}}));
  EXPECT_EQ(field(s, 17, 13), "          7.000");
  EXPECT_EQ(field(s, 3, 34), "          7.000");
  EXPECT_EQ(field(s, 14, 13), std::string(15, ' ')) << "the screen tape starts empty";
  EXPECT_EQ(t.platform.printed, "\r\n          7.000+") << "print tape is off again";
  // The kept total 7 plus 3.
  EXPECT_EQ(t.result, 10);
}

// The keys pass through the marker, a slide, the help page, the decimals prompt and a slide back,
// so each of these has to undo what it saved or changed. Both cursor states are tried because the
// window hides the cursor: closing must bring back the former state, not simply switch it on.
TEST(CalculatorScreen, ClosingPutsBackScreenColoursAndCursor) {
  for (bool shown : {true, false}) {
    CalculatorTest t;
    qm::Screen& s = t.console.screen;
    s.cursor_visible = shown;
    s.cursor_start = 3;
    s.cursor_end = 9;
    t.keys("5+" + F1 + Right + "Hx" + Enter + "d2" + Enter + Left + "P3*" + Esc);
    t.open();
    EXPECT_TRUE(qmtest::still_painted(s)) << qm::screen_dump(s);
    EXPECT_EQ(s.standard, 0x1E);
    EXPECT_EQ(s.enhanced, 0x2F);
    EXPECT_EQ(s.cursor_row, 5);
    EXPECT_EQ(s.cursor_column, 7);
    EXPECT_EQ(s.cursor_visible, shown);
    EXPECT_EQ(s.cursor_start, 3);
    EXPECT_EQ(s.cursor_end, 9);
    EXPECT_EQ(s.stack_depth(), 0u);
    // Every region the calculator saved was freed: the next save is the first.
    EXPECT_EQ(s.save_region(qm::Rectangle{0, 0, 0, 0}), 1);
    // The "*" worked on the total, 5 x 3, so the memory mode begun by F1 was over by then.
    EXPECT_EQ(t.result, 15);
  }
}

// Here the background is the program's real menu instead of the painted pattern. Screen 0 is the
// menu before Alt-J, 2 the calculator with "5" typed, 3 the total after "+", and 4 the menu again
// once Esc has closed the window.
TEST(CalculatorScreen, AltJOpensOverTheMenuAndEscLeavesItAsItWas) {
  qmtest::Session s("MB 5 10\r\nO First\r\nB echo one\r\nME\r\n");
  s.keys({qm::key::kAltJ, '5', '+', qm::key::kEsc, qm::key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  const qm::Screen& menu = s.at(0);
  const qm::Screen& calc = s.at(2);
  qmtest::Picture over = window("calculator over the menu", menu);
  // Index 11 is screen row 12, the entry field. The replacement needs its own ¤, since window()
  // has already added the marks.
  over.text[11] = "║ │               │    │              5│ ║¤";
  EXPECT_TRUE(matches(calc, over)) << "the top bar stays";
  EXPECT_EQ(field(s.at(3), 17, 13), "           5.00");
  EXPECT_TRUE(qmtest::same(s.at(4), menu));
  EXPECT_EQ(s.at(4).cursor_row, menu.cursor_row);
  EXPECT_EQ(s.at(4).cursor_column, menu.cursor_column);
  EXPECT_EQ(s.at(4).cursor_visible, menu.cursor_visible);
}

}  // namespace
