// Alt-E through the real run cycle on the headless platform: the edit
// password, the choice of file, the editor found on the path or as a file
// and run on the right file, an editor not found, and the menus read again.
// Then the command line against a real shell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "edit/editor_command.h"
#include "startup/posix_options.h"
#include "startup/program_entry.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "support/temporary_folder.h"

namespace {

using qmtest::dump;
using qmtest::same;
using qmtest::Session;
namespace key = qm::key;

const std::string kMenu = "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n";

// A session whose PATH holds a directory with the editor "myed" in it.
struct EditSession : Session {
  explicit EditSession(const std::string& config = "editor=myed\r\n") : Session(kMenu, config) {
    dir.write("bin/myed", "#!/bin/sh\n");
    r.platform.env = {{"PATH", "/nonexistent:" + dir.path() + "/bin"}};
  }
  const std::vector<std::string>& commands() const { return r.platform.commands; }
};

TEST(EditCommand, WithoutEditModeNothingHappens) {
  EditSession s;
  s.keys({key::kAltE, key::kAltQ});
  EXPECT_EQ(s.run(), 1);
  EXPECT_TRUE(same(s.at(1), s.at(0)));
  EXPECT_TRUE(s.commands().empty());
}

TEST(EditCommand, ChoosesAFileAndRunsTheEditorFoundOnThePath) {
  EditSession s;
  s.keys({key::kAltE, key::kEnter, key::kAltQ});
  EXPECT_EQ(s.run("/edit"), 1);
  const qm::Screen& box = s.at(1);
  // The bar on "Menu File" in the menu's bar colour.
  EXPECT_TRUE(
      qmtest::matches(box, {.name = "edit menu",
                            .top = 8,
                            .left = 34,
                            .text = {"┌─Edit Menu─┐░", "│           │░", "│ Menu File │░",
                                     "│ Setup File│░", "└───────────┘░", "░░░░░░░░░░░░░░"},
                            .attributes = {"fffffffffffff.", "fffffffffffffs", "ffbbbbbbbbbffs",
                                           "fffffffffffffs", "fffffffffffffs", ".sssssssssssss"},
                            .legend = {{'f', 0x5F}, {'b', 0x79}, {'s', 0x07}}}));
  ASSERT_EQ(s.commands(), std::vector<std::string>{"myed './quilmoor.mnu'"});
}

TEST(EditCommand, TheChoiceIsKeptAndEscForgetsIt) {
  EditSession s;
  s.keys({key::kAltE, key::kDown, key::kEnter,    // Setup File
          key::kAltE, key::kEnter,                // the bar starts on Setup File
          key::kAltE, key::kEsc,                  // Esc: the menu as it was
          key::kAltE, key::kEnter, key::kAltQ});  // the bar is back on Menu File
  EXPECT_EQ(s.run("/edit"), 1);
  EXPECT_EQ(s.commands(), (std::vector<std::string>{"myed './config.mnu'", "myed './config.mnu'",
                                                    "myed './quilmoor.mnu'"}));
  EXPECT_TRUE(same(s.at(7), s.at(5)));
}

TEST(EditCommand, PasswordInCapitalsWithBlanksPassesAWrongOneNot) {
  EditSession s("editor=myed\r\neditpassword=secret\r\n");
  s.keys({key::kAltE});
  s.text("SE CRET\r");
  s.keys({key::kEnter});
  s.keys({key::kAltE});
  s.text("wrong\r");
  s.keys({' ', key::kAltQ});
  EXPECT_EQ(s.run("/edit"), 1);
  EXPECT_EQ(s.commands(), std::vector<std::string>{"myed './quilmoor.mnu'"});
  const qm::Screen& denied = s.at(s.r.platform.input_screens.size() - 2);
  EXPECT_NE(denied.row_text(10).find("Access Denied!"), std::string::npos) << dump(denied);
  EXPECT_TRUE(same(s.at(s.r.platform.input_screens.size() - 1), s.at(0)));
}

TEST(EditCommand, EditorNotFoundSaysSoAndReadsTheFilesAgain) {
  EditSession s("editor=noeditor\r\n");
  s.keys({key::kAltE, key::kEnter, ' ', key::kAltQ});
  EXPECT_EQ(s.run("/edit"), 1);
  EXPECT_NE(s.at(2).row_text(10).find("Unable To Find Editor"), std::string::npos) << dump(s.at(2));
  EXPECT_TRUE(s.commands().empty());
}

TEST(EditCommand, EditorFoundAsAFileRunsByItsPathAndTheMenusComeBackNew) {
  EditSession s("editor=tools\\Ed.sh\r\n");
  s.dir.write("tools/ed.sh", "#!/bin/sh\n");
  s.r.platform.on_run = [&](const std::string&) {
    s.dir.write("quilmoor.mnu",
                kMenu.substr(0, kMenu.size() - 4) + "O Added\r\nB echo two\r\nME\r\n");
    return 0;
  };
  s.keys({key::kAltE, key::kEnter, key::kAltQ});
  EXPECT_EQ(s.run("/edit"), 1);
  EXPECT_EQ(s.commands(), std::vector<std::string>{"'./tools/ed.sh' './quilmoor.mnu'"});
  EXPECT_TRUE(qmtest::matches(
      s.at(2), {.name = "the option added", .top = 6, .left = 9, .text = {"│B  Added │░"}}));
}

// Names given as options reach the editor as written; -e enables Alt-E.
TEST(EditCommand, NamesGivenAsOptionsAreEditedAsWritten) {
  EditSession s;
  s.dir.write("Sub\\Dir/Main.MNU", kMenu);
  s.dir.write("My Config", "editor=myed\r\n");
  s.keys({key::kAltE, key::kEnter, key::kAltE, key::kDown, key::kEnter, key::kAltQ});
  qm::StartOptions options;
  options.menu = "Sub\\Dir/Main.MNU";
  options.config = "My Config";
  options.edit = true;
  EXPECT_EQ(qm::program_entry(*s.r.console, options), 1);
  EXPECT_EQ(s.commands(),
            (std::vector<std::string>{"myed './Sub\\Dir/Main.MNU'", "myed './My Config'"}));
}

TEST(EditCommand, FileNamesReachTheEditorAsOneArgument) {
  qmtest::TemporaryFolder dir;
  dir.write("ed", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > args\n");
  std::filesystem::permissions(dir.path() + "/ed", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  for (const std::string name : {"my menu.mnu", "it's.mnu", "a;touch hacked.mnu", "-x.mnu",
                                 "$(touch hacked).mnu", "/tmp/x y/`touch hacked`"}) {
    const std::string line = qm::editor_command_line("ed", true, name);
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
    const std::string arg = name[0] == '/' ? name : "./" + name;
    EXPECT_EQ(dir.read("args"), "1|" + arg + "|") << line;
    EXPECT_FALSE(dir.exists("hacked")) << line;
  }
}

}  // namespace
