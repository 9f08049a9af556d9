// The message box with its alarm and the notice box, each over a painted
// screen on the headless platform.
#include "widgets/dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cases.h"
#include "support/consolefixture.h"
#include "support/headless_run.h"
#include "support/painted.h"

namespace {

using qmtest::attrrun;
using qmtest::paintedattrs;
using qmtest::paintedtext;
namespace key = qm::key;

const std::string kPressAnyKey = "Press Any Key To Continue";

// A painted screen with known colours and cursor.
struct Painted : qmtest::ConsoleFixture {
  explicit Painted(bool colour = true) : qmtest::ConsoleFixture(colour) { painted(0x1E, 0x2F, 5, 7); }
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The double-line box of a message box or notice at columns left to right
// (the shadow included) over a painted row: the frame row, a row of text, and
// the shadow row's attributes.
std::string framerow(int row, int left, int right, const std::string& l, const std::string& mid,
                     const std::string& r) {
  const int inner = right - left - 2;
  return paintedtext(row, 0, left) + l + mid + blanks(inner - static_cast<int>(mid.size())) + r +
         paintedtext(row, right, 80 - right);
}
std::string textrow(int row, int left, int right, const std::string& text) {
  return framerow(row, left, right, "\xBA", " " + text, "\xBA");
}
std::string boxattrs(int row, int left, int right, unsigned attr) {
  return paintedattrs(row, 0, left) + attrrun(attr, right - left) +
         paintedattrs(row, right, 1, 0x07) + paintedattrs(row, right + 1, 79 - right);
}
std::string shadowattrs(int row, int left, int right) {
  return paintedattrs(row, 0, left + 1) + paintedattrs(row, left + 1, right - left, 0x07) +
         paintedattrs(row, right + 1, 79 - right);
}

TEST(WidgetsDialogs, AccessDeniedRingsUntilAKeyAndPutsEverythingBack) {
  Painted p;
  p.platform.key('a', 1000);
  qm::messagebox(p.console, "Access Denied!", qm::kWarnWithAlarm);

  const qm::Screen& m = p.shown();
  const std::string top = std::string(29, '\xCD');
  EXPECT_EQ(m.rowtext(8), framerow(8, 12, 43, "\xC9", top, "\xBB")) << qm::screendump(m);
  EXPECT_EQ(m.rowtext(9), textrow(9, 12, 43, ""));
  EXPECT_EQ(m.rowtext(10), textrow(10, 12, 43, "Access Denied!"));
  EXPECT_EQ(m.rowtext(11), textrow(11, 12, 43, kPressAnyKey));
  EXPECT_EQ(m.rowtext(13), framerow(13, 12, 43, "\xC8", top, "\xBC"));
  EXPECT_EQ(m.rowtext(14), paintedtext(14)) << "the shadow keeps its characters";
  EXPECT_EQ(m.rowtext(7), paintedtext(7));
  EXPECT_EQ(m.rowattrs(8), paintedattrs(8, 0, 12) + attrrun(0x4F, 31) + paintedattrs(8, 43, 37));
  EXPECT_EQ(m.rowattrs(10), boxattrs(10, 12, 43, 0x4F));
  EXPECT_EQ(m.rowattrs(14), shadowattrs(14, 12, 43));
  EXPECT_FALSE(m.cursorVisible);

  // Cycles of three tones, looked at before each cycle: the key due at one
  // second is seen after the fourth (4 x 310 hundredths-ms).
  const auto& tones = p.platform.tones;
  ASSERT_EQ(tones.size(), 12u);
  const int hz[] = {1550, 1950, 2350}, length[] = {9, 13, 9};
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].hz, hz[i % 3]) << i;
    EXPECT_EQ(tones[i].hundredths, length[i % 3]) << i;
  }

  // The key is gone, the screen, colours and cursor are as they were.
  EXPECT_EQ(p.platform.pending(), 0u);
  EXPECT_EQ(p.console.pollkey(), 0);
  EXPECT_TRUE(qmtest::stillpainted(p.s));
  EXPECT_EQ(p.s.standard, 0x1E);
  EXPECT_EQ(p.s.enhanced, 0x2F);
  EXPECT_TRUE(p.s.cursorVisible);
  EXPECT_EQ(p.s.cursorRow, 5);
  EXPECT_EQ(p.s.cursorCol, 7);
}

TEST(WidgetsDialogs, MessageWidthIsAtLeastTheKeyLine) {
  struct Case {
    std::string text;
    int left, right;
  };
  const Case cases[] = {
      {"Access Denied!", 12, 43},
      {"Unable To Find Editor", 12, 43},
      {"Twenty-six characters long", 13, 45},
      {"A message of thirty-one letters", 15, 52},
  };
  qmtest::forcases(cases, [&](const Case& c) {
    Painted p;
    p.platform.key(key::kEnter);
    qm::messagebox(p.console, c.text, qm::kWarnAndWait);
    const qm::Screen& m = p.shown();
    EXPECT_EQ(m.rowtext(10), textrow(10, c.left, c.right, c.text)) << c.text;
    EXPECT_EQ(m.rowtext(11), textrow(11, c.left, c.right, kPressAnyKey)) << c.text;
    EXPECT_EQ(m.rowattrs(12), boxattrs(12, c.left, c.right, 0x4F)) << c.text;
    EXPECT_TRUE(p.platform.tones.empty());
    EXPECT_TRUE(qmtest::stillpainted(p.s)) << c.text;
  });
}

TEST(WidgetsDialogs, MonochromeMessageInReverseAndHiddenCursorStaysHidden) {
  Painted p(false);
  p.s.cursoroff();
  p.platform.key('x', 500);
  qm::messagebox(p.console, "Unable To Find Editor", qm::kWarnAndWait);
  const qm::Screen& m = p.shown();
  EXPECT_EQ(m.rowattrs(8), paintedattrs(8, 0, 12) + attrrun(0x70, 31) + paintedattrs(8, 43, 37));
  EXPECT_EQ(m.rowattrs(11), boxattrs(11, 12, 43, 0x70));
  EXPECT_FALSE(p.s.cursorVisible);
  EXPECT_EQ(p.s.standard, 0x1E);
  EXPECT_EQ(p.console.pollkey(), 0);
}

TEST(WidgetsDialogs, AlarmGivesUpAfterAThousandCyclesAndTimedBoxCloses) {
  Painted p;
  qm::messagebox(p.console, "Access Denied!", qm::kWarnWithAlarm);
  EXPECT_EQ(p.platform.tones.size(), 3000u);
  EXPECT_TRUE(qmtest::stillpainted(p.s));

  Painted t;
  qm::messagebox(t.console, "Access Denied!", {qm::MessageWait::Timed, 5, qm::kWarningAttr});
  EXPECT_EQ(t.platform.virtualMillis(), 5000);
  EXPECT_TRUE(qmtest::stillpainted(t.s));

  // Waiting for a key has no limit, whatever the seconds say.
  Painted w;
  EXPECT_THROW(qm::messagebox(w.console, "Access Denied!", {qm::MessageWait::Key, 5, qm::kWarningAttr}),
               qm::ScriptExhausted);
}

TEST(WidgetsDialogs, NoticeBoxStaysAndLeavesTheColoursAlone) {
  const std::string notice = "Swapping Memory To Disk To Run Editor";
  for (bool colour : {true, false}) {
    Painted p(colour);
    p.platform.key('k');
    qm::noticebox(p.console, notice, 0x1F);
    const unsigned attr = colour ? 0x1F : 0x70;
    const std::string top = std::string(41, '\xCD');
    EXPECT_EQ(p.s.rowtext(8), paintedtext(8));
    EXPECT_EQ(p.s.rowtext(9), framerow(9, 18, 61, "\xC9", top, "\xBB"));
    EXPECT_EQ(p.s.rowtext(10), textrow(10, 18, 61, ""));
    EXPECT_EQ(p.s.rowtext(11), textrow(11, 18, 61, notice));
    EXPECT_EQ(p.s.rowtext(13), framerow(13, 18, 61, "\xC8", top, "\xBC"));
    EXPECT_EQ(p.s.rowattrs(9),
              paintedattrs(9, 0, 18) + attrrun(attr, 43) + paintedattrs(9, 61, 19));
    EXPECT_EQ(p.s.rowattrs(11), boxattrs(11, 18, 61, attr));
    EXPECT_EQ(p.s.rowattrs(14), shadowattrs(14, 18, 61));
    EXPECT_EQ(p.s.standard, 0x1E);
    EXPECT_EQ(p.s.enhanced, 0x2F);
    EXPECT_EQ(p.platform.pending(), 1u) << "no key is read";
  }
}

}  // namespace
