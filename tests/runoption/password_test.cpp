// The password prompt: its box and field, the keys it takes and refuses,
// its tones, and the screen and colours it leaves.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "runoption/password.h"
#include "support/console_fixture.h"
#include "support/screen_picture.h"

namespace {

using qmtest::matches;

// A console whose screen is a pattern of letters in 0x1E, so the box, its
// shadow and the restore can be seen against it.
struct Prompt : qmtest::ConsoleFixture {
  // ask() hands this string to getpassword, which leaves its answer here; a test may fill it first
  // to see the old text replaced.
  std::string entry;

  explicit Prompt(bool colour = true) : qmtest::ConsoleFixture(colour) {
    // Each row starts one letter further on than the row above (row 0 is a b c, row 1 is b c d),
    // so a restore that slips by a row or a column shows up in the text.
    for (int row = 0; row < qm::kRows; ++row)
      for (int col = 0; col < qm::kCols; ++col)
        s.at(row, col) = qm::Cell{static_cast<uint8_t>('a' + (row + col) % 26), 0x1E};
    // These colours and the cursor place differ from what the prompt uses or leaves, so a later
    // comparison cannot pass by chance.
    s.standard = 0x1E;
    s.enhanced = 0x4E;
    s.position(3, 7);
  }
  // The limit is ten characters, the width of the field. The flags stand here in the other order
  // than in getpassword, where uppercase comes before the length.
  void ask(bool tones = true, bool uppercase = false) {
    qm::getpassword(console, entry, uppercase, 10, tones);
  }
  // Tones become plain pairs of pitch in hertz and length in hundredths of a second, so a whole
  // sequence, order included, compares with one equality.
  std::vector<std::pair<int, int>> tones() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& t : platform.tones) out.emplace_back(t.hz, t.hundredths);
    return out;
  }
};

// The pattern the prompt starts from.
qm::Screen pattern() { return Prompt().console.screen; }

TEST(RunoptionPassword, BoxFieldAndColoursWhileWaiting) {
  struct Case {
    bool colour;
    unsigned frame, inside, title;
  };
  // This is a copy from a separate console, so what the prompt draws below cannot change the
  // picture it is compared with.
  const qm::Screen under = pattern();
  for (const Case& c : {Case{true, 0x30, 0x30, 0x4F}, Case{false, 0x0F, 0x00, 0x70}}) {
    SCOPED_TRACE(c.colour ? "colour" : "monochrome");
    Prompt p(c.colour);
    // Snapshots must be on before ask(), because the box is gone from the screen again once the
    // prompt returns.
    p.platform.keep_snapshots = true;
    p.platform.keys("ab\r");
    p.ask();
    // Taking back() of an empty list is undefined, so the test stops here if nothing was shown.
    ASSERT_FALSE(p.platform.snapshots.empty());
    // The last screen shown is the one waiting for Enter.
    const qm::Screen& w = p.platform.snapshots.back();
    // Box over columns 33 to 47: frame 33 to 46, shadow in column 47 and row 14.
    EXPECT_TRUE(matches(w, {.name = c.colour ? "colour" : "monochrome",
                            .top = 9,
                            .left = 33,
                            .text = {"╔═Password:══╗¤", "║            ║¤", "║ **         ║¤",
                                     "║            ║¤", "╚════════════╝¤", "¤¤¤¤¤¤¤¤¤¤¤¤¤¤¤"},
                            .attributes = {"fftttttttttfff~", "fiiiiiiiiiiiifs", "fieeeeeeeeeeifs",
                                           "fiiiiiiiiiiiifs", "ffffffffffffffs", "~ssssssssssssss"},
                            .legend = {{'f', c.frame},
                                       {'t', c.title},
                                       {'i', c.inside},
                                       {'e', 0x70},
                                       {'s', 0x06},
                                       {'~', qmtest::kUnder}},
                            .under = &under,
                            .first = 8,
                            .last = 15}));
    // The box showed two stars, while the entry holds the letters typed.
    EXPECT_EQ(p.entry, "ab");
  }
}

TEST(RunoptionPassword, KeysTonesAndEntry) {
  using K = std::vector<uint16_t>;
  using T = std::vector<std::pair<int, int>>;
  // A click lasts 0.05 seconds, the other two tones a quarter second each.
  const std::pair<int, int> click{4000, 5}, refuse{500, 25}, clear{2000, 25};
  struct Case {
    const char* name;
    K keys;
    bool tones, uppercase;
    std::string entry;
    T heard;
    std::size_t left;  // keys not taken by the prompt
  };
  // Enter makes no tone, even on an empty field, so the clear and refuse pair in the Esc rows
  // belongs to Esc alone; it sounds with tones off, when clicks do not. A backspace that erases
  // clicks like a letter. The tenth character ends the prompt without Enter: J completes the entry
  // and x stays in the queue, which makes left 1. Esc starts the count of ten afresh.
  const Case cases[] = {
      {"capitals folded, blanks kept", K{'S', 'e', ' ', 'C', '\r'}, true, false, "se c",
       T{click, click, click, click}, 0},
      {"upper-case flag", K{'a', 'B', '\r'}, true, true, "AB", T{click, click}, 0},
      {"tenth character ends it", K{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'x'}, false,
       false, "abcdefghij", T{}, 1},
      {"backspace on empty refused", K{8, 'a', 8, '\r'}, true, false, "", T{refuse, click, click},
       0},
      {"backspace erases the last", K{'a', 'b', 8, 'c', '\r'}, false, false, "ac", T{}, 0},
      {"Esc then Enter is empty", K{'a', 'b', 27, '\r'}, true, false, "",
       T{click, click, clear, refuse}, 0},
      {"Esc sounds even without tones", K{'a', 27, '\r'}, false, false, "", T{clear, refuse}, 0},
      {"after Esc ten again",
       K{'a', 'b', 'c', 27, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, false, false,
       "0123456789", T{clear, refuse}, 0},
      {"extended and control keys refused",
       K{qm::key::kUp, qm::key::kF1, qm::key::kAltB, 0x01, 0x7F, 9, 'z', '\r'}, true, false, "z",
       T{refuse, refuse, refuse, refuse, refuse, refuse, click}, 0},
      {"Enter on empty", K{'\r'}, true, false, "", T{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prompt p;
    // The longest row has 14 keys, within the 15 that the burst test below shows are kept of keys
    // queued this way.
    for (uint16_t k : c.keys) p.platform.key(k);
    // The rows that expect an empty entry prove that this earlier text does not survive.
    p.entry = "old";
    p.ask(c.tones, c.uppercase);
    EXPECT_EQ(p.entry, c.entry);
    EXPECT_EQ(p.tones(), c.heard);
    // A poll that gives 0 means no key is waiting, so this counts what the prompt did not take.
    std::size_t left = 0;
    while (p.console.poll_key() != 0) ++left;
    EXPECT_EQ(left, c.left);
  }
}

TEST(RunoptionPassword, ErasedAndClearedFieldShowsBlanks) {
  Prompt p;
  p.platform.keep_snapshots = true;
  for (unsigned char k : {'a', 'b', 'c', '\b', 'd', '\x1b', 'x', '\r'}) p.platform.key(k, 1);
  p.ask(false);
  // Screens shown while waiting: before each key, field row columns 35 to 44.
  std::vector<std::string> fields;
  for (const qm::Screen& s : p.platform.snapshots) {
    const std::string f = s.row_text(11).substr(35, 10);
    // Several screens may show the same field, so only changes are kept. Just the previous entry
    // is compared, so a later return to two stars is still recorded.
    if (fields.empty() || fields.back() != f) fields.push_back(f);
  }
  // The eight states match the keys: blank, one to three stars, two after the backspace, three
  // after d, blank after Esc, one after x. Enter adds none.
  const std::vector<std::string> want{"          ", "*         ", "**        ", "***       ",
                                      "**        ", "***       ", "          ", "*         "};
  EXPECT_EQ(fields, want);
  EXPECT_EQ(p.entry, "x");
}

TEST(RunoptionPassword, ScreenCursorPutBackAndColoursBlackOnWhite) {
  for (bool colour : {true, false}) {
    Prompt p(colour);
    // Text and attributes of a row are joined, so one comparison covers both; they must be taken
    // before the prompt draws.
    std::vector<std::string> before;
    for (int row = 0; row < qm::kRows; ++row)
      before.push_back(p.console.screen.row_text(row) + p.console.screen.row_attributes(row));
    p.platform.keys("pass\r");
    p.ask();
    const qm::Screen& s = p.console.screen;
    for (int row = 0; row < qm::kRows; ++row)
      EXPECT_EQ(s.row_text(row) + s.row_attributes(row), before[static_cast<std::size_t>(row)])
          << row;
    // Unlike the cells and the cursor, the two colours are not put back: 0x1E and 0x4E both end as
    // 0x70, on colour and monochrome screens alike.
    EXPECT_EQ(s.standard, 0x70);
    EXPECT_EQ(s.enhanced, 0x70);
    EXPECT_EQ(s.cursor_row, 3);
    EXPECT_EQ(s.cursor_column, 7);
  }
}

TEST(RunoptionPassword, FoldRemovesBlanksAndTabsAndCase) {
  // Blanks and tabs go wherever they stand, also inside the word. The prompt itself keeps blanks,
  // as its "se c" row shows, so folding is a separate step.
  EXPECT_EQ(qm::fold_password(" Se\tC ret \t"), "secret");
  EXPECT_EQ(qm::fold_password(""), "");
  EXPECT_EQ(qm::fold_password("a1-B_"), "a1-b_");
}

TEST(RunoptionPassword, BurstOfTenThousandKeysEndsSoon) {
  // Each refused key sounds a quarter second; the 15 keys of the buffer
  // bound what a burst costs, and the key typed after it is read.
  Prompt p;
  for (int i = 0; i < 10000; ++i) p.platform.key(qm::key::kUp);
  p.platform.key('\r', 1);
  p.ask(true);
  EXPECT_EQ(p.entry, "");
  EXPECT_EQ(p.tones(), (std::vector<std::pair<int, int>>(15, {500, 25})));
  // Fifteen refusals of 250 ms make 3750 ms, with 100 ms to spare; sounding all 10000 keys would
  // take 2500 seconds.
  EXPECT_LE(p.platform.virtual_milliseconds(), 15 * 250 + 100);
  // The burst rings the bell once, not once for each key beyond the fifteen.
  EXPECT_EQ(p.platform.bells, 1);
}

}  // namespace
