// Mouse clicks through the real run cycle on the headless platform: a click
// that leads to a password, whose release the terminal never reports while
// the prompt has the reports off; and a click whose press and release come
// in one read, as a terminal's bytes decode to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal/input/key_decoder.h"
#include "support/cases.h"
#include "support/session.h"

namespace {

using qmtest::Session;
namespace key = qm::key;

// Options on rows 5 to 9, their text from column 10.
const std::string kMenu =
    "MB 5 10\r\n"
    "O Guarded sub\r\nP secret\r\nMB 9 30\r\nO In one\r\nB echo in one\r\n"
    "O In two\r\nB echo in two\r\nME\r\n"
    "O Plain one\r\nB echo one\r\n"
    "O Guarded link\r\nP link\r\nL /mother.mnu\r\n"
    "O Guarded command\r\nP tools\r\nB echo tools\r\n"
    "O Plain two\r\nB echo two\r\n"
    "ME\r\n";
const std::string kOther =
    "MB 5 10\r\nO Other one\r\nB echo other one\r\nO Other two\r\nB echo other two\r\nME\r\n";
const std::string kLauncher = "qmoor.bat /mquilmoor.mnu /cconfig.mnu";

std::string clock(const qm::Screen& s) { return s.row_text(0).substr(71, 8); }

// The exit code; -1, with a failure, when the program stopped taking the
// scripted input and waited on past its end.
int runs(Session& s) {
  try {
    return s.run();
  } catch (const qm::ScriptExhausted&) {
    ADD_FAILURE() << "input not taken; screen:\n" << qmtest::dump(s.r.screen());
    return -1;
  }
}

// A click on an option that leads to a password prompt: after the prompt,
// Down, and Enter a few seconds later: the menus take keys again and the
// clock runs.
TEST(MouseClicks, AClickThatLeadsToAPasswordLeavesNoButtonHeld) {
  struct Case {
    const char* name;
    int row;
    unsigned button;
    std::string typed;  // after the click; '_' is a key a second later (a box closes)
    std::string batch;
  };
  const std::string other = "\r\necho other two\r\nqmoor.bat /mother.mnu /cconfig.mnu";
  const std::string one = "\r\necho one\r\n" + kLauncher;
  const Case cases[] = {
      {"guarded sub-menu, right password", 5, 1, "secret\r", "\r\necho in two\r\n" + kLauncher},
      {"guarded sub-menu, wrong password", 5, 1, "nope\r_", one},
      {"guarded link, right password", 7, 1, "link\r", other},
      {"guarded link, wrong password", 7, 1, "nope\r_", one},
      {"guarded option, wrong password", 8, 1, "nope\r_", one},
      {"right button, wrong exit password", 5, 2, "_nope\r_", one},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    Session s(kMenu, "usemouse=yes\r\nexitpassword=bye\r\n");
    s.dir.write("other.mnu", kOther);
    s.r.platform.has_mouse = true;
    s.r.platform.mouse(c.row, 14, c.button, 500);
    s.r.platform.mouse(c.row, 14, 0, 80);
    for (char ch : c.typed) {
      if (ch == '_') s.r.platform.key(' ', 1000);
      else s.r.platform.key(static_cast<uint8_t>(ch), 1);
    }
    s.r.platform.key(key::kDown, 100);
    s.r.platform.key(key::kEnter, 2500);
    ASSERT_EQ(runs(s), 0);
    EXPECT_EQ(s.batch(), c.batch) << "Down moved the bar, Enter chose";
    const auto& shown = s.r.platform.input_screens;
    ASSERT_GE(shown.size(), 3u);
    EXPECT_NE(clock(shown[shown.size() - 1]), clock(shown[shown.size() - 2]))
        << "the clock ran between Down and Enter\n"
        << qmtest::dump(shown.back());
  });
}

// The bytes of one click, press and release in one read, in the SGR form
// and in the normal form, alone or after the motion reports that brought
// the pointer there (as xterm sends them for a tool's click), decoded and
// handed over read by read: the option under the pointer is chosen.
TEST(MouseClicks, PressAndReleaseInOneReadChoose) {
  struct Read {
    std::string bytes;
    int64_t after;  // milliseconds after the read before
  };
  struct Case {
    const char* name;
    std::vector<Read> reads;
    std::string batch;
  };
  const std::string two = "\r\necho two\r\n" + kLauncher;
  const Case cases[] = {
      {"SGR, Plain two on row 9", {{"\033[<0;14;10M\033[<0;14;10m", 500}}, two},
      {"SGR, Plain one on row 6",
       {{"\033[<0;12;7M\033[<0;12;7m", 500}},
       "\r\necho one\r\n" + kLauncher},
      {"normal form, Plain two", {{"\033[M .*\033[M#.*", 500}}, two},
      {"SGR, motion reports in the same read",
       {{"\033[<35;80;25M\033[<35;14;10M\033[<0;14;10M\033[<0;14;10m", 500}},
       two},
      {"SGR, motion reports in reads of their own",
       {{"\033[<35;80;25M", 500}, {"\033[<35;14;10M", 50}, {"\033[<0;14;10M\033[<0;14;10m", 5}},
       two},
      {"SGR, right button: leaves", {{"\033[<2;14;10M\033[<2;14;10m", 500}}, "<none>"},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    Session s(kMenu, "usemouse=yes\r\n");
    s.r.platform.has_mouse = true;
    for (const Read& read : c.reads) {
      qm::KeyDecoder d;
      d.feed(read.bytes);
      int64_t after = read.after;
      for (qm::InputEvent e = d.next(); e.kind != qm::InputEvent::None; e = d.next()) {
        ASSERT_EQ(e.kind, qm::InputEvent::Mouse);
        s.r.platform.event(e, after);
        after = 0;  // the rest of the read comes with it
      }
    }
    if (c.batch == "<none>") s.r.platform.key(' ', 100);  // the exit notice
    EXPECT_EQ(runs(s), c.batch == "<none>" ? 1 : 0);
    EXPECT_EQ(s.batch(), c.batch);
  });
}

// While a box, a notice, a prompt, the calendar or the calculator is up,
// the wheel and the buttons do nothing there, and nothing that waited for
// the menus: after the box, Enter chooses the option the bar was on.
TEST(MouseClicks, TheWheelDoesNothingWhileABoxIsUp) {
  const std::string menu =
      "MB 5 10\r\nO One\r\nB echo one\r\nO Two\r\nB echo two\r\nO Guarded\r\nP pw\r\n"
      "B echo guarded\r\nME\r\n";
  struct Case {
    const char* name;
    std::vector<uint16_t> open;   // the keys that open the box
    std::vector<uint16_t> close;  // the keys that close it
    std::string batch;
  };
  const std::string one = "\r\necho one\r\n" + kLauncher;
  const Case cases[] = {
      {"calendar", {key::kAltC}, {key::kEsc, key::kEnter}, one},
      {"calculator", {key::kAltJ}, {key::kEsc, key::kEnter}, one},
      {"exit notice, then its password", {key::kEsc}, {' ', 'n', 'o', '\r', ' ', key::kEnter}, one},
      {"password prompt", {'c'}, {'p', 'w', key::kEnter}, "\r\necho guarded\r\n" + kLauncher},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    Session s(menu, "usemouse=yes\r\nexitpassword=bye\r\n");
    s.r.platform.has_mouse = true;
    for (uint16_t k : c.open) s.r.platform.key(k, 500);
    for (int i = 0; i < 3; ++i) {
      qm::InputEvent notch;
      notch.kind = qm::InputEvent::Mouse;
      notch.row = 7;
      notch.col = 12;
      notch.wheel = 1;
      s.r.platform.event(notch, 100);
    }
    s.r.platform.mouse(7, 12, 1, 100);
    s.r.platform.mouse(7, 12, 0, 80);
    for (uint16_t k : c.close) s.r.platform.key(k, 500);
    EXPECT_EQ(runs(s), 0);
    EXPECT_EQ(s.batch(), c.batch);
    EXPECT_TRUE(s.r.platform.tracking) << "reports stayed on";
  });
}

}  // namespace
