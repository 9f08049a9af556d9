// The calculator window over a painted screen: the face and its fields with
// the shadow, the monochrome colours, the help page and its time limit, the
// decimals prompt, moving the window, a second opening, putting everything
// back on closing, and Alt-J in the running program.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "accessories/calcfixture.h"
#include "support/session.h"

namespace {

using qmtest::attrrun;
using qmtest::Calc;
using qmtest::cp437;
using qmtest::Enter;
using qmtest::Esc;
using qmtest::F1;
using qmtest::F2;
using qmtest::field;
using qmtest::fieldattrs;
using qmtest::Left;
using qmtest::paintedattrs;
using qmtest::paintedtext;
using qmtest::Right;

// One string for each of the screen rows 1 to 21, 42 characters wide. The source holds UTF-8, so a
// frame character takes several bytes here and columns can be counted only after facerow has
// converted the row.
const std::array<const char*, 21> kFace = {
    "╔════════════════════════════════════════╗",
    "║ ┌───────────────┐    ┌───────────────┐ ║",
    "║ │               │ F1 │               │ ║",
    "║ │               │    ├───────────────┤ ║",
    "║ │               │ F2 │               │ ║",
    "║ │               │    ├───────────────┤ ║",
    "║ │               │ F3 │               │ ║",
    "║ │               │    ├───────────────┤ ║",
    "║ │               │ F4 │               │ ║",
    "║ │               │    └───────────────┘ ║",
    "║ │               │    ┌───────────────┐ ║",
    "║ │               │    │               │ ║",
    "║ │               │    └───────────────┘ ║",
    "║ │               │    P = Print Tape    ║",
    "║ └───────────────┘    <ESC> = Return    ║",
    "║ ┌───────────────┐    L = All Clear     ║",
    "║ │               │    D = Decimals      ║",
    "║ └───────────────┘    C = Clear Entry   ║",
    "║                                        ║",
    "║ H = Help   <- =  Left -> = Right       ║",
    "╚════════════════════════════════════════╝",
};

// The face row r (1 to 21) with `zero` in the memory and total fields.
std::string facerow(int r, const std::string& zero = "           0.00") {
  // Converted first, so that one byte is one column and the offsets below are window columns: 24
  // to 38 for the four memory fields, 3 to 17 for the total. `zero` must be 15 characters long or
  // the row changes its width.
  std::string line = cp437(kFace[static_cast<std::size_t>(r - 1)]);
  if (r == 3 || r == 5 || r == 7 || r == 9) line.replace(24, 15, zero);
  if (r == 17) line.replace(3, 15, zero);
  return line;
}

// Attribute strings hold two hex digits per cell, so columns and counts are doubled: column 34
// with 15 cells replaces characters 68 to 97. The length stays the same, which lets calls be
// stacked, a later one covering an earlier one.
std::string overlay(std::string attrs, int col, unsigned attr, int count) {
  attrs.replace(static_cast<std::size_t>(col) * 2, static_cast<std::size_t>(count) * 2,
                attrrun(attr, count));
  return attrs;
}

// Whether the screen shows the fresh window at column `left` over the
// painted screen, its shadow beside and below it, and everything else as
// painted; compares whole rows, text and attributes, and names the first
// row that differs.
testing::AssertionResult windowat(const qm::Screen& s, int left) {
  for (int r = 0; r < qm::kRows; ++r) {
    std::string text = paintedtext(r), attrs = paintedattrs(r);
    if (r >= 1 && r <= 21) {
      text.replace(static_cast<std::size_t>(left), 42, facerow(r));
      // The window colour goes on first over all 42 columns, then the fields over it; the other
      // order would wipe out the field colours.
      attrs = overlay(attrs, left, 0x3F, 42);
      if (r == 3 || r == 5 || r == 7 || r == 9) attrs = overlay(attrs, left + 24, 0x31, 15);
      if (r == 12) attrs = overlay(attrs, left + 24, 0x30, 15);
      if (r == 17) attrs = overlay(attrs, left + 3, 0x30, 15);
    }
    // The shadow is set off by one row and one column: beside the window it covers column left +
    // 42 from row 2, and below it row 22 from column left + 1 to left + 42. Only attributes change
    // here, as the painted characters must show through.
    if (r >= 2 && r <= 22)
      attrs.replace(static_cast<std::size_t>(left + 42) * 2, 2, paintedattrs(r, left + 42, 1, 0x07));
    if (r == 22)
      attrs.replace(static_cast<std::size_t>(left + 1) * 2, 84, paintedattrs(r, left + 1, 42, 0x07));
    if (s.rowtext(r) != text || s.rowattrs(r) != attrs)
      return testing::AssertionFailure() << "row " << r << ":\n  " << s.rowtext(r) << "\n  " << text
                                         << "\n  " << s.rowattrs(r) << "\n  " << attrs;
  }
  return testing::AssertionSuccess();
}

// The window's frame and inside, rows 1 to 21 from column `left`.
std::string windowcells(const qm::Screen& s, int left) {
  // Leaves out the shadow and takes the columns relative to `left`, so that windows at different
  // places give equal strings when their contents are equal.
  std::string out;
  for (int r = 1; r <= 21; ++r)
    out += s.rowtext(r).substr(static_cast<std::size_t>(left), 42) +
           s.rowattrs(r).substr(static_cast<std::size_t>(left) * 2, 84) + "\n";
  return out;
}

TEST(CalculatorScreen, FreshWindowWithFaceFieldsAndShadow) {
  Calc t;
  // The keys are queued before the window opens. Screens are numbered by the key about to be
  // taken, so at(0) is the window before any key has acted.
  t.keys(Esc);
  t.open();
  const qm::Screen& s = t.at(0);
  for (int r = 1; r <= 21; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(s.rowtext(r), paintedtext(r, 0, 10) + facerow(r) + paintedtext(r, 52, 28))
        << qm::screendump(s);
    // Column 52 is the shadow's, except in row 1, where the shadow has not begun and 0xFF leaves
    // the painted attribute as it is.
    std::string attrs = paintedattrs(r, 0, 10) + attrrun(0x3F, 42) +
                        paintedattrs(r, 52, 1, r == 1 ? 0xFF : 0x07) + paintedattrs(r, 53, 27);
    if (r == 3 || r == 5 || r == 7 || r == 9) attrs = overlay(attrs, 34, 0x31, 15);
    if (r == 12) attrs = overlay(attrs, 34, 0x30, 15);
    if (r == 17) attrs = overlay(attrs, 13, 0x30, 15);
    EXPECT_EQ(s.rowattrs(r), attrs);
  }
  EXPECT_EQ(s.rowtext(22), paintedtext(22)) << "the shadow keeps its characters";
  EXPECT_EQ(s.rowattrs(22),
            paintedattrs(22, 0, 11) + paintedattrs(22, 11, 42, 0x07) + paintedattrs(22, 53, 27));
  EXPECT_EQ(s.rowtext(0), paintedtext(0));
  EXPECT_EQ(s.rowtext(23), paintedtext(23));
  EXPECT_FALSE(s.cursorVisible);
}

TEST(CalculatorScreen, MonochromeUsesOneColour) {
  Calc t(false);
  t.keys("5+3-" + F1 + Esc);
  t.open();
  const qm::Screen& s = t.last();
  // Rows picked to cross the frame, a memory field, the field of row 12, plain face text and the
  // total: places that have different attributes in colour must all be 0x0F here.
  for (int r : {1, 3, 12, 14, 17, 21})
    EXPECT_EQ(s.rowattrs(r).substr(20, 84), attrrun(0x0F, 42)) << r;
  EXPECT_EQ(s.rowtext(3)[50], '\x04') << "marker";
}

TEST(CalculatorScreen, MemoryMarkerComesAndGoes) {
  Calc t;
  t.keys(F1 + "I" + Esc);
  t.open();
  // Column 50 is window column 40, the blank between the box of memory 1 and the frame. F1 has
  // acted in screen 1, "I" in screen 2.
  EXPECT_EQ(t.at(1).rowtext(3)[50], '\x04');
  EXPECT_EQ(t.at(1).rowattrs(3).substr(100, 2), "31");
  EXPECT_EQ(t.at(2).rowtext(3)[50], ' ');
}

TEST(CalculatorScreen, HelpPageOverTheWindowUntilAKeyWhichItConsumes) {
  const std::string rule(41, '\xCD');
  const std::string blank(41, ' ');
  for (bool colour : {true, false}) {
    Calc t(colour);
    t.keys("H5").keys(Enter + Esc);
    t.open();
    const qm::Screen& h = t.at(1);
    const unsigned attr = colour ? 0x5F : 0x70;
    // The page covers columns 10 to 52 and rows 2 to 23, so it also hides the window's shadow on
    // the right and below.
    EXPECT_EQ(h.rowtext(2).substr(10, 43), "\xC9" + rule + "\xBB") << qm::screendump(h);
    EXPECT_EQ(h.rowtext(3).substr(10, 43), "\xBA    F1 - F4 Refer To Memories            \xBA");
    EXPECT_EQ(h.rowtext(8).substr(10, 43), "\xBA" + blank + "\xBA");
    EXPECT_EQ(h.rowtext(10).substr(10, 43), "\xBA    - Subract From Memory  | Work With   \xBA");
    EXPECT_EQ(h.rowtext(16).substr(10, 43), "\xBA   R = Recall Memory To Entry            \xBA");
    EXPECT_EQ(h.rowtext(17).substr(10, 43), "\xCC" + rule + "\xB9");
    EXPECT_EQ(h.rowtext(19).substr(10, 43), "\xBA  It Is Not Necessary To Use The '=' Key \xBA");
    EXPECT_EQ(h.rowtext(22).substr(10, 43), "\xBA  The Appropriate Key ( + - * / )        \xBA");
    EXPECT_EQ(h.rowtext(23),
              paintedtext(23, 0, 10) + "\xC8" + rule + "\xBC" + paintedtext(23, 53, 27));
    for (int r = 2; r <= 23; ++r) EXPECT_EQ(h.rowattrs(r).substr(20, 86), attrrun(attr, 43)) << r;
    EXPECT_EQ(h.rowtext(2).substr(53), paintedtext(2, 53, 27));
    // The page goes as it came, and "5" went with it.
    EXPECT_TRUE(qmtest::same(t.at(2), t.at(0)));
    EXPECT_EQ(t.calc.entry, 0);
  }
}

TEST(CalculatorScreen, HelpPageClosesByItselfAfterTwentySeconds) {
  Calc t;
  // The Esc comes 21 seconds on, after the page has closed, and so reaches the calculator and ends
  // it.
  t.keys("H").keys(Esc, 21000);
  t.open();
  EXPECT_TRUE(qmtest::same(t.last(), t.at(0)));
  EXPECT_GE(t.platform.virtualMillis(), 21000);

  // A key within the 20 seconds is the help page's.
  Calc u;
  // Here the page is still open at 19 seconds and takes the Esc. The calculator then asks for
  // another key, and the exception shows that the script has none left.
  u.keys("H").keys(Esc, 19000);
  EXPECT_THROW(u.open(), qm::ScriptExhausted);
}

TEST(CalculatorScreen, DecimalsPromptRefusesSevenToNine) {
  Calc t;
  t.keys("d7" + Enter + "3" + Enter).keys(Enter + Esc);
  t.open();
  // Ten cells of label and blanks, then one cell in another colour for the digit, at column 22.
  const std::string prompt = attrrun(0x71, 10) + attrrun(0x74, 1);
  // At "7": the prompt with its field at 0.
  EXPECT_EQ(t.at(1).rowtext(19).substr(12, 11), "Decimals  0");
  EXPECT_EQ(t.at(1).rowattrs(19).substr(24, 22), prompt);
  EXPECT_EQ(t.at(2).rowtext(19).substr(12, 11), "Decimals  7");
  // Leaving with 7 brought 0 back and kept the prompt.
  EXPECT_EQ(t.at(3).rowtext(19).substr(12, 11), "Decimals  0");
  // Once 3 is taken, the prompt is erased in the window's colour.
  const qm::Screen& s = t.last();
  EXPECT_EQ(s.rowtext(19).substr(12, 11), std::string(11, ' '));
  EXPECT_EQ(s.rowattrs(19).substr(24, 22), attrrun(0x3F, 11));
  EXPECT_EQ(field(s, 17, 13), "          0.000");
  EXPECT_EQ(field(s, 3, 34), "          0.000");
  EXPECT_EQ(t.calc.decimals, 3);
  // Three decimals leave 11 integer positions: 11 + 1 for the point + 3 fills the 15 columns of a
  // field.
  EXPECT_EQ(t.calc.width, 11);
}

TEST(CalculatorScreen, WindowSlidesByFiveBetweenZeroAndThirtyFive) {
  Calc t;
  t.keys(Left + Left + Left);
  for (int i = 0; i < 9; ++i) t.keys(Right);
  t.keys(Esc);
  t.open();
  // No strip of the old place or its shadow is left behind, and the shadow
  // is drawn afresh at every place.
  const int lefts[] = {10, 5, 0, 0, 5, 10, 15, 20, 25, 30, 35, 35, 35};
  // Twelve arrows and the Esc give 13 screens. The third Left finds the window at 0 and the last
  // two Rights find it at 35, so those places repeat.
  for (std::size_t i = 0; i < std::size(lefts); ++i)
    EXPECT_TRUE(windowat(t.at(i), lefts[i])) << "key " << i;
  EXPECT_EQ(t.last().rowtext(1)[76], '\xBB') << "at 35 the frame ends on column 76";
}

TEST(CalculatorScreen, SlidingKeepsTheFaceCellForCell) {
  Calc t;
  // Eight keys fill the fields and the tape before the first arrow, so the face is no longer the
  // fresh one windowat expects and is compared with itself instead.
  t.keys("12" + F2 + "+" + "7.5-" + Right + Right + Left + Left + Left + Esc);
  t.open();
  const std::string face = windowcells(t.at(8), 10);  // when the first arrow is taken
  const int lefts[] = {15, 20, 15, 10, 5};
  for (std::size_t i = 0; i < std::size(lefts); ++i)
    EXPECT_EQ(windowcells(t.at(9 + i), lefts[i]), face) << "after slide " << i;
}

TEST(CalculatorScreen, PendingMemoryThenArrowMovesTheImageAndKeepsMemoryMode) {
  Calc t;
  t.keys("5+" + F1 + Right + "+" + Esc);
  t.open();
  // The marker was drawn after the image was kept, so it stays behind.
  EXPECT_EQ(t.at(3).rowtext(3)[50], '\x04');
  // The window now starts at column 15, so the marker's place has become 15 + 40 = 55, and it is
  // blank there.
  EXPECT_EQ(t.at(4).rowtext(3)[55], ' ');
  EXPECT_EQ(t.at(4).rowtext(1)[15], '\xC9');
  EXPECT_EQ(t.calc.memory[0], 5) << "the + after the arrow went to memory 1";
  // A + taken as an ordinary one would have acted on the total; it still holds the 5 from before
  // F1.
  EXPECT_EQ(t.calc.total, 5);
}

TEST(CalculatorScreen, SecondOpeningKeepsValuesAtColumnTenPrintTapeOff) {
  Calc t;
  t.platform.printerIsReady = true;
  // Leaves behind what the second opening must keep (three decimals, the total, memory 1) and what
  // it must drop (print tape on, the window moved to column 5).
  t.keys("d3" + Enter + "P7+" + F1 + "I" + Left + Esc);
  t.open();
  EXPECT_EQ(t.platform.printed, "\r\n          7.000+");
  // Screens of both openings go into one list, so its length now is the index of the first screen
  // of the second opening.
  const std::size_t first = t.platform.inputscreens.size();
  t.keys("3+" + Esc);
  t.open();
  const qm::Screen& s = t.at(first);
  EXPECT_EQ(s.rowtext(1)[10], '\xC9') << qm::screendump(s);
  EXPECT_EQ(field(s, 17, 13), "          7.000");
  EXPECT_EQ(field(s, 3, 34), "          7.000");
  EXPECT_EQ(field(s, 14, 13), std::string(15, ' ')) << "the screen tape starts empty";
  EXPECT_EQ(t.platform.printed, "\r\n          7.000+") << "print tape is off again";
  // The 3 was added to the 7 kept from the first opening.
  EXPECT_EQ(t.result, 10);
}

TEST(CalculatorScreen, ClosingPutsBackScreenColoursAndCursor) {
  for (bool shown : {true, false}) {
    Calc t;
    qm::Screen& s = t.console.screen;
    // Set before opening, with both visibilities tried, so that a close which merely turned the
    // cursor on or off would fail one of the two rounds.
    s.cursorVisible = shown;
    s.cursorStart = 3;
    s.cursorEnd = 9;
    // Goes through the memory marker, slides both ways, the help page and the decimals prompt in
    // one run, so that whatever each of them saves or changes has to be undone by the close. The
    // sum is 5 * 3 = 15.
    t.keys("5+" + F1 + Right + "Hx" + Enter + "d2" + Enter + Left + "P3*" + Esc);
    t.open();
    EXPECT_TRUE(qmtest::stillpainted(s)) << qm::screendump(s);
    EXPECT_EQ(s.standard, 0x1E);
    EXPECT_EQ(s.enhanced, 0x2F);
    EXPECT_EQ(s.cursorRow, 5);
    EXPECT_EQ(s.cursorCol, 7);
    EXPECT_EQ(s.cursorVisible, shown);
    EXPECT_EQ(s.cursorStart, 3);
    EXPECT_EQ(s.cursorEnd, 9);
    EXPECT_EQ(s.stackdepth(), 0u);
    // Every region the calculator saved was freed: the next save is the first.
    EXPECT_EQ(s.saveregion(qm::Rect{0, 0, 0, 0}), 1);
    EXPECT_EQ(t.result, 15);
  }
}

TEST(CalculatorScreen, AltJOpensOverTheMenuAndEscLeavesItAsItWas) {
  qmtest::Session s("MB 5 10\r\nO First\r\nB echo one\r\nME\r\n");
  s.keys({qm::key::kAltJ, '5', '+', qm::key::kEsc, qm::key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  const qm::Screen& menu = s.at(0);
  // Taken after "5" was typed, so only rows without a field, 1 and 20, are compared with the fresh
  // face.
  const qm::Screen& calc = s.at(2);
  EXPECT_EQ(calc.rowtext(1).substr(10, 42), facerow(1));
  EXPECT_EQ(calc.rowtext(20).substr(10, 42), facerow(20));
  EXPECT_EQ(calc.rowtext(1).substr(0, 10), menu.rowtext(1).substr(0, 10));
  EXPECT_EQ(calc.rowtext(0), menu.rowtext(0)) << "the top bar stays";
  EXPECT_EQ(field(s.at(3), 17, 13), "           5.00");
  // Screen 4 is the one Alt-Q is taken from, after Esc has closed the calculator; it must match
  // the menu as it stood before Alt-J.
  EXPECT_TRUE(qmtest::same(s.at(4), menu));
  EXPECT_EQ(s.at(4).cursorRow, menu.cursorRow);
  EXPECT_EQ(s.at(4).cursorCol, menu.cursorCol);
  EXPECT_EQ(s.at(4).cursorVisible, menu.cursorVisible);
}

}  // namespace
