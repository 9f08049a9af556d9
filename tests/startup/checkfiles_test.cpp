// --check: each refusal of the loader and of the configuration reader (the
// tables their own tests use) as one line with the file and the line, files
// that cannot be opened, both files at fault, and names used as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/configmessages.h"
#include "console/console.h"
#include "menufile/menumessages.h"
#include "platform/headless/headless_platform.h"
#include "startup/checkfiles.h"
#include "support/diskplatform.h"
#include "support/tempdir.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kMenu = "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n";

Lines check(const std::string& config, const std::string& menu) {
  qmtest::DiskPlatform platform;
  qm::Console console(platform);
  Lines lines = qm::checkfiles(console, config, menu);
  EXPECT_EQ(console.files.opencount(), 0u);
  EXPECT_EQ(platform.presents, 0) << "nothing is shown";
  return lines;
}

std::string where(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
}

TEST(CheckFiles, EveryLoaderRefusalIsOneLine) {
  for (const qmtest::MessageCase& c : qmtest::menumessagecases()) {
    SCOPED_TRACE(c.name);
    qmtest::TempDir dir;
    dir.write(c.filename, c.file);
    EXPECT_EQ(check("", c.filename), Lines{where(c.filename, c.line) + c.message});
  }
}

TEST(CheckFiles, EveryReaderRefusalIsOneLine) {
  for (const qmtest::ConfigMessageCase& c : qmtest::configmessagecases()) {
    SCOPED_TRACE(c.name);
    qmtest::TempDir dir;
    dir.write(c.filename, c.file);
    dir.write("quilmoor.mnu", kMenu);
    EXPECT_EQ(check(c.filename, ""), Lines{where(c.filename, c.line) + c.message});
  }
}

TEST(CheckFiles, GoodFilesAndBothAtFault) {
  qmtest::TempDir dir;
  dir.write("quilmoor.mnu", kMenu);
  EXPECT_EQ(check("", ""), Lines{}) << "no configuration file is no error";
  dir.write("config.mnu", "usemouse=y\r\n");
  EXPECT_EQ(check("", ""), Lines{});

  // Each file stops at its first refusal, the configuration file first.
  dir.write("bad.cfg", "a=1\r\nhello\r\nworld\r\n");
  dir.write("bad.mnu", "MB 5\r\nMB x\r\n");
  EXPECT_EQ(check("bad.cfg", "bad.mnu"),
            (Lines{"bad.cfg:2: error in configuration file bad.cfg at line 2",
                   "bad.mnu:1: bad menu location specified"}));
}

TEST(CheckFiles, MenuFilesThatCannotBeOpened) {
  qmtest::TempDir dir;
  std::filesystem::create_directory("menus.mnu");
  dir.write("Main.MNU", kMenu);
  dir.write("sub/a\\b.mnu", kMenu);
  EXPECT_EQ(check("", "missing.mnu"), Lines{"missing.mnu: unable to open menu file missing.mnu"});
  EXPECT_EQ(check("", "menus.mnu"), Lines{"menus.mnu: unable to open menu file menus.mnu"});
  // Names as written: no case folding, a backslash is part of the name.
  EXPECT_EQ(check("", "main.mnu"), Lines{"main.mnu: unable to open menu file main.mnu"});
  EXPECT_EQ(check("", "Main.MNU"), Lines{});
  EXPECT_EQ(check("", "sub/a\\b.mnu"), Lines{});
  EXPECT_EQ(check("", "sub\\a\\b.mnu"),
            Lines{"sub\\a\\b.mnu: unable to open menu file sub\\a\\b.mnu"});

  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  dir.write("locked.mnu", kMenu);
  std::filesystem::permissions("locked.mnu", std::filesystem::perms::none);
  EXPECT_EQ(check("", "locked.mnu"), Lines{"locked.mnu: unable to open menu file locked.mnu"});
}

}  // namespace
