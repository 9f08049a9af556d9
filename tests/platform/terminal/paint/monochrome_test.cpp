// The example configuration on a monochrome terminal, through the real run
// cycle: the highlight bar, the calendar's current day and the password
// field each look different from what stands around them. Pairs of
// attributes that must differ and map alike have the one that stands out
// in reverse video, on the terminal too, frame after frame.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/terminal/paint/colours.h"
#include "support/paint_check.h"
#include "support/session.h"

namespace {

using qmtest::Session;
namespace key = qm::key;

// What a monochrome terminal can tell apart.
int bits(const qm::CellLook& l) {
  return (l.reverse ? 1 : 0) | (l.bold ? 2 : 0) | (l.underline ? 4 : 0) | (l.blink ? 8 : 0);
}
int look(uint8_t attribute) { return bits(qm::cell_look(attribute, qm::ColourDepth::Monochrome)); }

std::string example_config() {
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/examples/config.mnu", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first cell at or after (row, col) on `row` that holds `text`.
int find(const qm::Screen& s, int row, const std::string& text) {
  return static_cast<int>(s.row_text(row).find(text));
}

TEST(Monochrome, ExampleConfigurationKeepsWhatStandsOut) {
  const std::string config = example_config();
  ASSERT_FALSE(config.empty());
  Session s("MB 5 10\r\nO One\r\nB echo one\r\nO Guarded\r\nP secret\r\nB echo two\r\nME\r\n",
            config);
  s.r.platform.colour = false;
  s.keys({key::kAltC, key::kEsc, key::kDown, key::kEnter, key::kEsc, key::kEnter, 'x'});
  try {
    s.run();  // ends waiting at the access-denied notice
  } catch (const qm::ScriptExhausted&) {
  }
  ASSERT_GE(s.r.platform.input_screens.size(), 7u);

  // The bar on the first option, the second as any option.
  const qm::Screen& menu = s.at(0);
  int bar = -1, other = -1;
  for (int r = 0; r < qm::kRows; ++r) {
    if (find(menu, r, "One") >= 0) bar = r;
    if (find(menu, r, "Guarded") >= 0) other = r;
  }
  ASSERT_GE(bar, 0);
  ASSERT_GE(other, 0);
  const int col = find(menu, bar, "One");
  EXPECT_NE(look(menu.at(bar, col).attribute), look(menu.at(other, col).attribute))
      << qmtest::dump(menu);

  // The calendar: the digits of its days in two attributes, the current
  // day's (two cells) looking different from the rest.
  const qm::Screen& cal = s.at(1);
  std::map<uint8_t, int> digits;
  for (int r = 1; r <= 21; ++r)
    for (int c = 0; c < qm::kCols; ++c)
      if (cal.at(r, c).character >= '0' && cal.at(r, c).character <= '9')
        ++digits[cal.at(r, c).attribute];
  ASSERT_EQ(digits.size(), 2u) << qmtest::dump(cal);
  EXPECT_NE(look(digits.begin()->first), look(digits.rbegin()->first)) << qmtest::dump(cal);

  // The password box: its field against the box around it.
  const qm::Screen& password_screen = s.at(5);
  const int at = find(password_screen, 9, "Password:");
  ASSERT_GE(at, 0) << qmtest::dump(password_screen);
  EXPECT_NE(look(password_screen.at(11, at).attribute), look(password_screen.at(10, at).attribute))
      << qmtest::dump(password_screen);
}

// A look with the reverse of `turned` turned over, as the painter shows it;
// `bright`: on a terminal whose bold brightens the foreground (linux).
int look_with(uint8_t attribute, int turned, bool bright) {
  return bits(attribute == turned ? qm::turned_look(attribute, bright)
                                  : qm::cell_look(attribute, qm::ColourDepth::Monochrome, bright));
}

std::string describe(int l) {
  std::string out;
  for (const auto& [bit, name] :
       {std::pair{1, "reverse"}, {2, "bold"}, {4, "underline"}, {8, "blink"}})
    if (l & bit) out += out.empty() ? name : std::string("+") + name;
  return out.empty() ? "plain" : out;
}

TEST(Monochrome, PairsThatMustDifferByAttribute) {
  struct Looks {
    int turned;
    const char *standard, *enhanced;
  };
  struct Pair {
    const char* what;
    uint8_t standard, enhanced;
    Looks plain, linux_console;  // on most terminals; where bold brightens the foreground
  };
  const Pair pairs[] = {
      // Yellow on cyan under a white on blue bar: both bold, the bar in
      // reverse (and not bold where bold would brighten it).
      {"menu and bar", 0x3E, 0x1F, {0x1F, "bold", "reverse+bold"}, {0x1F, "bold", "reverse"}},
      {"today and the other days",
       0x3E,
       0x1F,
       {0x1F, "bold", "reverse+bold"},
       {0x1F, "bold", "reverse"}},
      {"the example's menu and bar",
       0x3E,
       0x79,
       {-1, "bold", "reverse+bold"},
       {-1, "bold", "reverse"}},
      {"the default menu and bar", 0x1F, 0x70, {-1, "bold", "reverse"}, {-1, "bold", "reverse"}},
      // Both in reverse already: the standard one is taken out of it.
      {"the decimals prompt and its field",
       0x71,
       0x74,
       {0x71, "plain", "reverse"},
       {0x71, "plain", "reverse"}},
      {"black on cyan under black on white",
       0x30,
       0x70,
       {0x30, "plain", "reverse"},
       {0x30, "plain", "reverse"}},
      {"white on red under white on magenta",
       0x4F,
       0x5F,
       {0x5F, "bold", "reverse+bold"},
       {0x5F, "bold", "reverse"}},
      {"grey on blue under grey on black",
       0x17,
       0x07,
       {0x07, "plain", "reverse"},
       {0x07, "plain", "reverse"}},
      // Told apart by bold alone in reverse: alike without it, so the
      // standard one comes out of reverse, bold again.
      {"dark grey on grey under black on grey",
       0x78,
       0x70,
       {-1, "reverse+bold", "reverse"},
       {0x78, "bold", "reverse"}},
      {"blue on black under blue on black, blinking",
       0x01,
       0x81,
       {-1, "underline", "underline+blink"},
       {-1, "underline", "underline+blink"}},
      {"one attribute for both", 0x1F, 0x1F, {-1, "bold", "bold"}, {-1, "bold", "bold"}},
  };
  for (const Pair& p : pairs)
    for (const bool bright : {false, true}) {
      const Looks& want = bright ? p.linux_console : p.plain;
      const int turned =
          qm::turned_attribute(p.standard, p.enhanced, qm::ColourDepth::Monochrome, bright);
      EXPECT_EQ(turned, want.turned) << p.what << (bright ? ", linux" : "");
      EXPECT_EQ(describe(look_with(p.standard, turned, bright)), want.standard)
          << p.what << (bright ? ", linux" : "");
      EXPECT_EQ(describe(look_with(p.enhanced, turned, bright)), want.enhanced)
          << p.what << (bright ? ", linux" : "");
      EXPECT_EQ(qm::turned_attribute(p.standard, p.enhanced, qm::ColourDepth::Ansi16, bright), -1)
          << p.what;
    }
  // Every pair of different attributes: different looks, and where they
  // were alike, the enhanced one in reverse; where bold brightens the
  // foreground, never bold in reverse.
  for (const bool bright : {false, true})
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) {
        if (a == b) continue;
        const auto sa = static_cast<uint8_t>(a), eb = static_cast<uint8_t>(b);
        const int turned = qm::turned_attribute(sa, eb, qm::ColourDepth::Monochrome, bright);
        const int s_look = look_with(sa, turned, bright), e_look = look_with(eb, turned, bright);
        ASSERT_NE(s_look, e_look) << a << " " << b << (bright ? ", linux" : "");
        if (turned >= 0) {
          ASSERT_TRUE(e_look & 1) << a << " " << b;
        }
        if (bright) {
          ASSERT_NE(s_look & 3, 3) << a << " " << b << ", linux: bold in reverse";
          ASSERT_NE(e_look & 3, 3) << a << " " << b << ", linux: bold in reverse";
        }
      }
}

// The bar and the calendar's day of a configuration whose colours map
// alike, on a terminal without colours: in reverse on the terminal, the
// other options and days not; the decimals prompt of the calculator turns
// another look over and back, and the terminal follows every frame. On the
// Linux console, whose bold brightens the foreground, the bar is in
// reverse without bold.
void bar_in_reverse(const char* term) {
  qmtest::Painting s;
  if (!qmtest::load_painting(term, false, qm::ColourDepth::Monochrome, s))
    GTEST_SKIP() << "no terminfo entry";
  const bool linux_console = std::string(term) == "linux";
  Session session("MB 5 10\r\nO One\r\nB echo one\r\nO Two\r\nB echo two\r\nME\r\n",
                  "menuforecolor=yellow\r\nmenubackcolor=cyan\r\nmenubarforecolor=white\r\n"
                  "menubarbackcolor=blue\r\n");
  session.r.platform.colour = false;
  session.r.platform.keep_snapshots = true;
  session.keys(
      {key::kAltC, key::kEsc, key::kAltJ, 'd', '2', key::kEnter, key::kEsc, key::kAltQ, 'x'});
  try {
    session.run();
  } catch (const qm::ScriptExhausted&) {
  }
  std::string error;
  const std::vector<qmtest::ShownFrame> shown =
      qmtest::play_screens(session.r.platform.snapshots, s, qm::kRows, qm::kCols, error);
  ASSERT_EQ(error, "");
  const auto frame_of = [&](std::size_t at) -> const qmtest::ShownFrame* {
    const qmtest::ShownFrame* found = nullptr;
    for (const auto& f : shown)
      if (f.model.cells() == session.at(at).cells()) found = &f;
    return found;
  };
  const qmtest::ShownFrame* menu = frame_of(0);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->turned, 0x1F);
  const int one = find(menu->model, 5, "One"), two = find(menu->model, 6, "Two");
  ASSERT_GE(one, 0);
  ASSERT_GE(two, 0);
  EXPECT_TRUE(menu->terminal.at(5, one).reverse);
  EXPECT_EQ(menu->terminal.at(5, one).bold, !linux_console);
  EXPECT_TRUE(!menu->terminal.at(6, two).reverse && menu->terminal.at(6, two).bold);

  const qmtest::ShownFrame* cal = frame_of(1);
  ASSERT_NE(cal, nullptr);
  int today = 0, days = 0;
  for (int r = 5; r <= 15; r += 2)
    for (int c = 11; c <= 30; ++c) {
      const qm::Cell cell = cal->model.at(r, c);
      if (cell.character < '0' || cell.character > '9') continue;
      const bool reverse = cal->terminal.at(r, c).reverse;
      (cell.attribute == 0x1F ? today : days) += 1;
      EXPECT_EQ(reverse, cell.attribute == 0x1F) << r << "," << c;
    }
  EXPECT_GE(today, 1);
  EXPECT_GE(days, 27);

  // The decimals prompt: grey on blue and red on grey, both in reverse.
  bool prompt = false;
  for (const auto& f : shown) prompt = prompt || f.turned == 0x71;
  EXPECT_TRUE(prompt) << "the decimals prompt never turned its look";
  const qmtest::ShownFrame* back = frame_of(7);  // the menu again, Alt-Q taken
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->turned, 0x1F) << "the menu's pair again";
  EXPECT_TRUE(back->terminal.at(5, one).reverse);
}

TEST(Monochrome, ABarThatWouldVanishIsShownInReverse) {
  for (const char* term : {"vt100", "linux"}) {
    SCOPED_TRACE(term);
    bar_in_reverse(term);
  }
}

}  // namespace
