// DOS-style names on a POSIX file system (here the in-memory one), and the
// file tests.
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "files/text_file.h"
#include "platform/headless/memory_file_system.h"
#include "support/memory_folder.h"

namespace {

using qmtest::MemoryFolder;

// The file system is empty here, so no part of a name can match and only the rewriting shows: a
// drive letter with its colon goes, each backslash becomes a slash, and the capitals stay.
// "C:work.mnu" has no backslash after the colon and stays relative, while "c:\qmnotthere\work.mnu"
// keeps its leading slash.
TEST(ConsoleFileNames, SeparatorsAndDrivesWhenNothingMatches) {
  qm::MemoryFileSystem fs;
  const std::pair<const char*, const char*> cases[] = {
      {"menus\\work.mnu", "menus/work.mnu"},
      {"c:\\qmnotthere\\work.mnu", "/qmnotthere/work.mnu"},
      {"C:work.mnu", "work.mnu"},
      {"d:qm\\Sub\\File.MNU", "qm/Sub/File.MNU"},
      {"plain.mnu", "plain.mnu"},
      {"", ""},
  };
  for (const auto& [dos, posix] : cases) EXPECT_EQ(qm::map_file_name(fs, dos), posix) << dos;
}

TEST(ConsoleFileNames, PartsMatchWithoutRegardToCase) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  dir.write("Menus/Work.MNU", "MB 1 1\r\n");
  EXPECT_EQ(qm::map_file_name(fs, "menus\\work.mnu"), "Menus/Work.MNU");
  // A drive without a backslash behind it leaves the name relative, so this finds the same file as
  // the line above.
  EXPECT_EQ(qm::map_file_name(fs, "c:MENUS\\WORK.mnu"), "Menus/Work.MNU");
  EXPECT_EQ(qm::map_file_name(fs, "Menus/Work.MNU"), "Menus/Work.MNU");
  // A missing last part keeps its spelling, in the matched directory.
  EXPECT_EQ(qm::map_file_name(fs, "menus\\New.txt"), "Menus/New.txt");
  // An absolute DOS name, all in capitals.
  std::string dos = dir.path() + "/MENUS/WORK.MNU";
  // The folder's own path is put in capitals too, so the parts above "Menus" have to be matched as
  // well. The parameter is unsigned char because std::toupper is undefined for negative values.
  std::transform(dos.begin(), dos.end(), dos.begin(), [](unsigned char c) {
    return c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  });
  EXPECT_EQ(qm::map_file_name(fs, "c:" + dos), dir.path() + "/Menus/Work.MNU");

  // TextFiles maps names by itself: the DOS name goes in as it is, and a handle above 0 means that
  // the file was found.
  qm::TextFiles files{fs};
  const int h = files.open_read("menus\\work.mnu");
  ASSERT_GT(h, 0);
  std::string line;
  EXPECT_TRUE(files.read_line(h, line));
  EXPECT_EQ(line, "MB 1 1");
  // A part the search finds missing is said so; reading it opens nothing,
  // creating it makes it, and it is read afterwards in any case.
  bool missing = false;
  EXPECT_EQ(qm::map_file_name(fs, "menus\\NEW.txt", &missing), "Menus/NEW.txt");
  EXPECT_TRUE(missing);
  // The flag is still true from the call before, so this also checks that a match sets it back to
  // false.
  qm::map_file_name(fs, "MENUS\\work.mnu", &missing);
  EXPECT_FALSE(missing);
  // A missing directory counts as much as a missing last part.
  qm::map_file_name(fs, "nothere\\work.mnu", &missing);
  EXPECT_TRUE(missing);
  EXPECT_EQ(files.open_read("menus\\new.txt"), 0);
  const int n = files.create("MENUS\\new.txt");
  ASSERT_GT(n, 0);
  files.close_all();
  EXPECT_TRUE(dir.exists("Menus/new.txt"));
  EXPECT_GT(files.open_read("MENUS\\NEW.TXT"), 0);
  files.close_all();
}

TEST(ConsoleFileNames, ExactSpellingWinsOverOtherCases) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  // Both files exist and differ only in case, so each lookup has to return its own spelling and
  // not the first match without regard to case.
  dir.write("work.mnu", "lower");
  dir.write("WORK.MNU", "upper");
  EXPECT_EQ(qm::map_file_name(fs, "work.mnu"), "work.mnu");
  EXPECT_EQ(qm::map_file_name(fs, "WORK.MNU"), "WORK.MNU");
}

TEST(ConsoleFileNames, FileExistsAndDelete) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  dir.write("Menus/Work.MNU", "x");
  // These two files really exist, so the false expected for "a*b" and "a?b" comes from the
  // wildcard characters and not from a failed search.
  dir.write("a*b", "a file whose name holds a star");
  dir.write("a?b", "and one with a question mark");
  struct Case {
    const char* name;
    bool exists;
  };
  const Case cases[] = {
      {"Menus\\Work.MNU", true},
      {"menus\\work.mnu", true},
      {"c:menus\\work.mnu", true},
      {"menus\\*.mnu", false},
      {"menus\\wor?.mnu", false},
      {"a*b", false},
      {"a?b", false},
      {"menus", false},
      {"menus\\gone.mnu", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(qm::file_exists(fs, c.name), c.exists) << c.name;

  EXPECT_TRUE(qm::delete_file(fs, "MENUS\\WORK.MNU"));
  EXPECT_FALSE(dir.exists("Menus/Work.MNU"));
  // The file went with the first call, so the second finds nothing to delete and returns false.
  EXPECT_FALSE(qm::delete_file(fs, "menus\\work.mnu"));
}

}  // namespace
