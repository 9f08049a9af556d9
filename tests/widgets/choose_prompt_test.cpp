// The light-bar choice among placed prompts, and the search of a directory
// list for a file.
#include "widgets/choose_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/prompt_list.h"
#include "support/cases.h"
#include "support/headless_run.h"
#include "support/memory_folder.h"
#include "support/screen_picture.h"
#include "widgets/find_on_path.h"

namespace {

using qmtest::HeadlessRun;
using qmtest::matches;
using qmtest::MemoryFolder;
namespace key = qm::key;

// The edit command's two prompts, one above the other.
struct Prompts {
  HeadlessRun r;
  qm::PromptList list;
  explicit Prompts(const std::vector<std::string>& texts = {"Menu File", "Setup File"}) {
    // This has to be on before a key is read, because the bar test looks up the kept screens by
    // index, one for each wait for input.
    r.platform.keep_input_screens = true;
    r.console->screen.standard = 0x1F;
    r.console->screen.enhanced = 0x70;
    // Prompts go down column 30 from row 10 in the order given, so prompt n stands on row 9 + n.
    // The second is on row 11, which the picture of Beta relies on.
    int row = 10;
    for (const std::string& t : texts) list.place(*r.console, row++, 30, t);
  }
  int choose(int start, const std::vector<uint16_t>& keys, bool keep = false) {
    for (uint16_t k : keys) r.platform.key(k, 1);
    // The same variable takes the starting prompt in and brings the chosen number out, counted
    // from 1, with 0 for Esc.
    int choice = start;
    qm::chooseprompt(*r.console, list, keep, choice);
    return choice;
  }
};

TEST(MenuscreenChoosePrompt, KeysChooseMoveAndWrap) {
  struct Case {
    int start;
    std::vector<uint16_t> keys;
    int choice;
  };
  // A letter that fits a prompt ends the choice without Enter, while the arrows, Home and End only
  // move the bar. In the last row nothing before Enter fits a prompt or moves the bar, so it is
  // still on 1.
  const Case cases[] = {
      {1, {'M'}, 1},
      {1, {'s'}, 2},
      {2, {'m'}, 1},
      {1, {key::kRight, key::kEnter}, 2},
      {1, {key::kDown, key::kEnter}, 2},
      {1, {key::kEnd, key::kEnter}, 2},
      {2, {key::kHome, key::kEnter}, 1},
      {1, {key::kUp, key::kEnter}, 2},
      {1, {key::kLeft, key::kEnter}, 2},
      {2, {key::kDown, key::kEnter}, 1},
      {2, {key::kEnter}, 2},
      {7, {key::kEnter}, 1},  // no such prompt: the first
      {0, {key::kEnter}, 1},
      {2, {key::kEsc}, 0},
      {1, {key::kPgDn, key::kPgUp, key::kF1, key::kAltE, 'x', '5', key::kEnter}, 1},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    // Each case needs its own console and list, since a choice without keep empties the list.
    Prompts p;
    EXPECT_EQ(p.choose(c.start, c.keys), c.choice) << c.start << " " << c.keys.front();
    // Together with the empty queue below, this shows that reading went exactly as far as the last
    // scripted key.
    EXPECT_EQ(p.r.console->last_key(), c.keys.back());
    EXPECT_EQ(p.r.platform.pending(), 0u);
    EXPECT_EQ(p.list.count(), 0);
  });
}

TEST(MenuscreenChoosePrompt, BarShowsInEnhancedColourAndMoves) {
  Prompts p;
  EXPECT_EQ(p.choose(2, {key::kDown, key::kEnter}), 1);
  // Each screen whole: the prompts and nothing else, the bar where it is.
  const qm::Screen blank;
  // The picture holds the address of blank, so blank has to outlive it. "Menu File " is padded to
  // the ten columns of "Setup File", and the tenth cell is marked '~' because the bar covers the
  // nine letters and no more.
  const auto prompts = [&blank](const char* name, std::vector<std::string> attributes) {
    return qmtest::Picture{.name = name,
                           .top = 10,
                           .left = 30,
                           .text = {"Menu File ", "Setup File"},
                           .attributes = std::move(attributes),
                           .legend = {{'s', 0x1F}, {'e', 0x70}, {'~', qmtest::kUnder}},
                           .under = &blank,
                           .first = 0,
                           .last = 24};
  };
  // Starting on 2, Down wraps to 1. The first kept screen is from before Down was acted on, the
  // second from before Enter.
  EXPECT_TRUE(matches(p.r.platform.input_screens.at(0),
                      prompts("bar on the second", {"sssssssss~", "eeeeeeeeee"})));
  EXPECT_TRUE(matches(p.r.platform.input_screens.at(1),
                      prompts("bar on the first", {"eeeeeeeee~", "ssssssssss"})));
  EXPECT_TRUE(matches(p.r.screen(), prompts("left on the choice", {"eeeeeeeee~", "ssssssssss"})));
  // The colours are as they were.
  EXPECT_EQ(p.r.console->screen.standard, 0x1F);
}

TEST(MenuscreenChoosePrompt, LetterPassesLeadingBlanksAndKeepKeepsTheList) {
  Prompts p({"  alpha", "Beta", "  beta two"});
  EXPECT_EQ(p.choose(1, {'A'}), 1);
  Prompts q({"  alpha", "Beta", "  beta two"});
  // The letter fits both prompt 2 and prompt 3, whose leading blanks are passed over.
  EXPECT_EQ(q.choose(1, {'b'}, true), 2) << "the first in the order of placing";
  EXPECT_EQ(q.list.count(), 3);
  EXPECT_TRUE(matches(q.r.screen(), {.name = "bar on Beta",
                                     .top = 11,
                                     .left = 30,
                                     .text = {"Beta"},
                                     .attributes = {"eeee"},
                                     .legend = {{'e', 0x70}}}));
}

TEST(MenuscreenFindOnPath, FirstDirectoryHoldingAnOrdinaryFile) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  const std::string a = dir.path() + "/dos", b = dir.path() + "/util";
  dir.write("dos/readme.txt", "x");
  dir.write("util/ed.com", "x");
  // This makes dos/ed.com a directory, so a search that merely asked whether the name exists would
  // stop at dos instead of going on to util.
  dir.write("dos/ed.com/inside", "a directory of that name is not the file");
  dir.write("tool", "x");

  // The result is the directory with its closing slash, ready for the file name to be added, and
  // not the whole path.
  EXPECT_EQ(qm::findonpath(fs, a + ":" + b, "ed.com"), b + "/");
  EXPECT_EQ(qm::findonpath(fs, a + "/:" + b + "/", "ed.com"), b + "/") << "no second slash";
  EXPECT_EQ(qm::findonpath(fs, b + ":" + a, "readme.txt"), a + "/");
  EXPECT_EQ(qm::findonpath(fs, a + ":" + b, "missing.com"), "");
  EXPECT_EQ(qm::findonpath(fs, "", "ed.com"), "");
  EXPECT_EQ(qm::findonpath(fs, b + "\\", "ed.com"), b + "\\") << "a backslash ends it too";
  // An empty entry is the root.
  const std::string from_root = dir.path().substr(1) + "/tool";
  // The empty entry between the two colons is tried in its turn, whereas a colon at the very end
  // adds no entry.
  EXPECT_EQ(qm::findonpath(fs, a + "::" + b, from_root), "/");
  EXPECT_EQ(qm::findonpath(fs, a + ":", from_root), "") << "nothing after the last colon";
}

}  // namespace
