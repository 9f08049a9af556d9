// --check: each refusal of the loader and of the configuration reader (the
// tables their own tests use) as one line with the file and the line, files
// that cannot be opened, both files at fault, names used as written, files
// that load but cannot start, and the warnings on lines that do nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/config_messages.h"
#include "console/console.h"
#include "menufile/menu_messages.h"
#include "platform/headless/headless_platform.h"
#include "startup/check_files.h"
#include "support/disk_platform.h"
#include "support/temporary_folder.h"

namespace {

using Lines = std::vector<std::string>;

// One complete block with one option, which the checker accepts without a warning. Tests of the
// configuration file pair it with their own file, so that any line reported comes from the
// configuration.
const std::string kMenu = "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n";

// Each call gets a platform and console of its own, so no state passes between checks. Bare names
// are looked up among the files of the test's TemporaryFolder, which therefore has to be made
// first.
qm::CheckReport report(const std::string& config, const std::string& menu) {
  qmtest::DiskPlatform platform;
  qm::Console console(platform);
  qm::CheckReport r = qm::check_files(console, config, menu);
  // This holds after a refusal too: a file given up halfway must still be closed.
  EXPECT_EQ(console.files.open_count(), 0u);
  // The screen is held to stay untouched only when the check passes.
  if (r.passed) {
    EXPECT_EQ(platform.presents, 0) << "nothing is shown";
  }
  return r;
}

// The lines; a refusal among them fails the check, and only a refusal.
Lines check(const std::string& config, const std::string& menu) {
  qm::CheckReport r = report(config, menu);
  bool refused = false;
  // A line without the warning mark counts as a refusal: "quilmoor.mnu:3: bad menu location
  // specified" sets the flag, "config.mnu:1: warning: ..." does not.
  for (const std::string& l : r.lines) refused |= l.find(": warning: ") == std::string::npos;
  // Every test that goes through here thus also proves that the pass flag agrees with the lines;
  // an empty list must pass.
  EXPECT_EQ(r.passed, !refused);
  return r.lines;
}

std::string where(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
}

TEST(CheckFiles, EveryLoaderRefusalIsOneLine) {
  for (const qmtest::MessageCase& c : qmtest::menu_message_cases()) {
    SCOPED_TRACE(c.name);
    // The folder is made anew for each row, so a file of one case cannot be found by the next.
    qmtest::TemporaryFolder dir;
    dir.write(c.file_name, c.file);
    EXPECT_EQ(check("", c.file_name), Lines{where(c.file_name, c.line) + c.message});
  }
}

TEST(CheckFiles, EveryReaderRefusalIsOneLine) {
  for (const qmtest::ConfigMessageCase& c : qmtest::config_message_cases()) {
    SCOPED_TRACE(c.name);
    qmtest::TemporaryFolder dir;
    dir.write(c.file_name, c.file);
    // The empty menu name below falls back to quilmoor.mnu. A good file under that name leaves the
    // configuration's refusal as the one line expected.
    dir.write("quilmoor.mnu", kMenu);
    EXPECT_EQ(check(c.file_name, ""), Lines{where(c.file_name, c.line) + c.message});
  }
}

TEST(CheckFiles, GoodFilesAndBothAtFault) {
  qmtest::TemporaryFolder dir;
  dir.write("quilmoor.mnu", kMenu);
  EXPECT_EQ(check("", ""), Lines{}) << "no configuration file is no error";
  // With empty names the checker uses config.mnu and quilmoor.mnu, so this file is now read
  // although the call is the same as before.
  dir.write("config.mnu", "usemouse=y\r\n");
  EXPECT_EQ(check("", ""), Lines{});

  // Each file stops at its first refusal, the configuration file first.
  dir.write("bad.cfg", "a=1\r\nhello\r\nworld\r\n");
  dir.write("bad.mnu", "MB 5\r\nMB x\r\n");
  EXPECT_EQ(check("bad.cfg", "bad.mnu"),
            (Lines{"bad.cfg:2: error in configuration file bad.cfg at line 2",
                   "bad.mnu:1: bad menu location specified"}));
}

// What a start would do with the files: exit 0 means the menus show. Lines
// that are taken but do nothing are warned of, and do not fail the check.
TEST(CheckFiles, FilesThatCannotStartAndLinesThatDoNothing) {
  // The file was opened but gave no menu to show, so the message names the file without a line.
  // The blanks inside the brackets are part of the expected text.
  const std::string not_found = "quilmoor.mnu: menu not found - searching for [   0mb]";
  const auto warning = [](const std::string& file, int line, const std::string& what) {
    return file + ":" + std::to_string(line) + ": warning: " + what;
  };
  const auto cfg = [&](int line, const std::string& what) {
    return warning("config.mnu", line, what);
  };
  const auto mnu = [&](int line, const std::string& what) {
    return warning("quilmoor.mnu", line, what);
  };
  const std::string outside = "this line stands outside every menu block and is not used";
  // An MS line counts only directly after its O line: of "O a", "MS for a", "MS again", the third
  // is already a lone one.
  const std::string lonems = "this MS line does not follow an option line and is not used";
  const std::string nostatement = "this line is no statement and is not used";
  struct Case {
    const char* name;
    std::string config;  // none when empty
    std::string menu;
    Lines lines;
    // The exit code stands for the pass flag: 0 when it is set, 1 when it is not. Warnings alone
    // leave it at 0.
    int exit_code;
  };
  // What a bad value does depends on the setting. After usemouse=y, a later "maybe" leaves the
  // flag on, while autoreturn falls back to no. A plain "n" is warned of only when an earlier line
  // switched the flag on, as with exitclear. An unknown word gives black for menuforecolor and
  // boxbackcolor, but leaves screenforecolor as it was. Colour words are quoted in lower case:
  // Light_Cyan comes back as "light_cyan". In the last row the menu file is still checked after
  // the configuration was refused.
  const Case cases[] = {
      {"an empty menu file", "", "", {not_found}, 1},
      {"only comments", "", "C nothing\r\n\r\nc here\r\n", {not_found}, 1},
      {"only batch lines",
       "",
       "B echo one\r\nP secret\r\n",
       {mnu(1, outside), mnu(2, outside), not_found},
       1},
      {"lines outside the blocks, lone messages and lines that are no statement",
       "",
       "O stray\r\nMB 5 10\r\nMS first\r\nO a\r\nMS for a\r\nMS again\r\nB x\r\nMS late\r\n"
       "X dropped\r\nME\r\nB after\r\nL /mother.mnu\r\nOops\r\nX\r\nMX 1\r\n",
       {mnu(1, outside), mnu(3, lonems), mnu(6, lonems), mnu(8, lonems), mnu(9, nostatement),
        mnu(11, outside), mnu(12, outside), mnu(13, outside), mnu(14, nostatement),
        mnu(15, nostatement)},
       0},
      {"a block without options shows", "", "MB 5 10\r\nME\r\n", {}, 0},
      {"yes and no in any spelling",
       "usemouse = Yes\r\nexitclear=N\r\nautoreturn=no\r\nforcedate=y\r\n",
       kMenu,
       {},
       0},
      {"yes/no values that are neither",
       "usemouse=true\r\nautoreturn=\r\nexitclear=1\r\n",
       kMenu,
       {cfg(1, "usemouse: \"true\" is neither yes nor no; it counts as no"),
        cfg(2, "autoreturn: \"\" is neither yes nor no; it counts as no"),
        cfg(3, "exitclear: \"1\" is neither yes nor no; it counts as no")},
       0},
      {"flags switched on, then given no or a bad value: a start keeps them on",
       "usemouse=y\r\nusemouse=maybe\r\nexitclear=yes\r\nexitclear=n\r\nforcedate=y\r\n"
       "forcedate=\r\nusedosvideo=y\r\nusedosvideo=1\r\nusedosvideo=y\r\n"
       "autoreturn=y\r\nautoreturn=maybe\r\n",
       kMenu,
       {cfg(2,
            "usemouse: \"maybe\" is neither yes nor no; it stays on, as a line before "
            "switched it on"),
        cfg(4,
            "exitclear: \"n\" does not switch it off; it stays on, as a line before "
            "switched it on"),
        cfg(6,
            "forcedate: \"\" is neither yes nor no; it stays on, as a line before "
            "switched it on"),
        cfg(8,
            "usedosvideo: \"1\" is neither yes nor no; it stays on, as a line before "
            "switched it on"),
        cfg(11, "autoreturn: \"maybe\" is neither yes nor no; it counts as no")},
       0},
      {"frame types",
       "frametype = DOUBLE\r\nframetype=thick\r\n",
       kMenu,
       {cfg(2,
            "frametype: \"thick\" is no frame style (double, single, panel or none); the "
            "frame is left as it was")},
       0},
      {"colours the set-colours words refuse",
       "topbarcolor=light_blue\r\nbottombarcolor=Light_Cyan\r\nbordercolor=light_red\r\n"
       "topbarcolor=yellow\r\nbordercolor=white\r\nmenuforecolor=light_grey\r\n",
       kMenu,
       {cfg(1,
            "topbarcolor: \"light_blue\" is a colour the bar cannot take; the bar shows grey "
            "on black"),
        cfg(2,
            "bottombarcolor: \"light_cyan\" is a colour the bar cannot take; the bar shows "
            "grey on black"),
        cfg(3,
            "bordercolor: \"light_red\" is a colour the border cannot take; the border stays "
            "black")},
       0},
      {"words that are no colour names",
       "menuforecolor=purple\r\nscreenforecolor=w\r\nboxbackcolor=lgy\r\n",
       kMenu,
       {cfg(1, "menuforecolor: \"purple\" is not a colour name; black is used"),
        cfg(2, "screenforecolor: \"w\" is not a colour name; the colour is left as it was"),
        cfg(3, "boxbackcolor: \"lgy\" is not a colour name; black is used")},
       0},
      {"warnings stand before the refusal of their file",
       "usemouse=maybe\r\nhello\r\n",
       "MB 5 10\r\nMS lone\r\nMB x\r\n",
       {cfg(1, "usemouse: \"maybe\" is neither yes nor no; it counts as no"),
        "config.mnu:2: error in configuration file config.mnu at line 2", mnu(2, lonems),
        "quilmoor.mnu:3: bad menu location specified"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TemporaryFolder dir;
    // An empty text means no file at all, which is no error, so such rows test the menu alone.
    if (!c.config.empty()) dir.write("config.mnu", c.config);
    // The menu file is written even when its text is empty: the first row needs a file that opens
    // and holds nothing, not a missing one.
    dir.write("quilmoor.mnu", c.menu);
    // The row states the outcome itself through exit_code, so report() is called directly instead
    // of check(), which works it out from the lines.
    const qm::CheckReport r = report("", "");
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.passed ? 0 : 1, c.exit_code);
  }
}

TEST(CheckFiles, MenuFilesThatCannotBeOpened) {
  qmtest::TemporaryFolder dir;
  // A directory carrying a menu file's name must be refused with the same message as a name that
  // does not exist.
  std::filesystem::create_directory("menus.mnu");
  dir.write("Main.MNU", kMenu);
  // The doubled backslash is one character in the name, so this file is called a\b.mnu and lies in
  // the folder sub.
  dir.write("sub/a\\b.mnu", kMenu);
  EXPECT_EQ(check("", "missing.mnu"), Lines{"missing.mnu: unable to open menu file missing.mnu"});
  EXPECT_EQ(check("", "menus.mnu"), Lines{"menus.mnu: unable to open menu file menus.mnu"});
  // Names as written: no case folding, a backslash is part of the name.
  EXPECT_EQ(check("", "main.mnu"), Lines{"main.mnu: unable to open menu file main.mnu"});
  EXPECT_EQ(check("", "Main.MNU"), Lines{});
  EXPECT_EQ(check("", "sub/a\\b.mnu"), Lines{});
  // Only the slash separates folders. Here the whole of sub\a\b.mnu is one name in the current
  // folder, and no such file exists.
  EXPECT_EQ(check("", "sub\\a\\b.mnu"),
            Lines{"sub\\a\\b.mnu: unable to open menu file sub\\a\\b.mnu"});

  // Permission bits do not stop root from reading, so the refusal below could not occur. The skip
  // leaves the function, which is why this part stands last, after the checks that hold for any
  // user.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  dir.write("locked.mnu", kMenu);
  // This takes away every permission bit, the owner's too, so opening fails although the file
  // exists and its content is good.
  std::filesystem::permissions("locked.mnu", std::filesystem::perms::none);
  EXPECT_EQ(check("", "locked.mnu"), Lines{"locked.mnu: unable to open menu file locked.mnu"});
}

}  // namespace
