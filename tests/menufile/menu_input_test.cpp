// The loader on awkward files: line ends, Ctrl-Z, NUL and binary bytes,
// overlong lines, huge files and files that cannot be read. Each must load
// or stop with a loader message; nothing else may escape.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menufile/menu_load.h"
#include "support/list_lines.h"

namespace {

using qmtest::MenuLoad;
using namespace std::string_literals;

const std::vector<std::string> kThree = {"   0MB 5 10", "   0O First", "   0ME", " ", " ", " "};

TEST(MenuFileInput, LineEnds) {
  for (const std::string file : {"MB 5 10\r\nO First\r\nME\r\n", "MB 5 10\rO First\rME\r",
                                 "MB 5 10\nO First\nME\n", "MB 5 10\r\nO First\r\nME"}) {
    MenuLoad m;
    m.load(file, "quilmoor.mnu");
    ASSERT_FALSE(m.refusal) << *m.refusal;
    EXPECT_EQ(qmtest::list_lines(m.table.menulines), kThree);
    EXPECT_EQ(m.table.menufileline, 3);
    EXPECT_EQ(m.linesread, 3);
  }
}

TEST(MenuFileInput, EmptyFile) {
  MenuLoad m;
  m.load("", "quilmoor.mnu");
  ASSERT_FALSE(m.refusal);
  EXPECT_EQ(m.table.menulinecount, 0);
  EXPECT_EQ(m.table.menulines.count(), 3);
}

TEST(MenuFileInput, CtrlZEndsTheFile) {
  MenuLoad m;
  m.load(
      "MB 5 10\r\nO x\r\nB last\r\nME\x1A"
      "B never\r\nMB 1 1\r\n",
      "quilmoor.mnu");
  ASSERT_FALSE(m.refusal) << *m.refusal;
  EXPECT_EQ(
      qmtest::list_lines(m.table.menulines),
      (std::vector<std::string>{"   0MB 5 10", "   0O x", "   0B last", "   0ME", " ", " ", " "}));

  // The "ME" behind the Ctrl-Z is never read.
  MenuLoad cut;
  cut.load("MB 5 10\r\nO First\x1A\r\nME\r\n", "quilmoor.mnu");
  EXPECT_EQ(cut.refusal, "mismatched number of 'MB' and 'ME' statements  In quilmoor.mnu");
}

TEST(MenuFileInput, NulBytesAreKept) {
  MenuLoad m;
  m.load("MB 5 10\r\nO Fi\0rst\r\n\0\0\r\nB \0\r\nME\r\n"s, "quilmoor.mnu");
  ASSERT_FALSE(m.refusal) << *m.refusal;
  EXPECT_EQ(m.element(2), "   0O Fi\0rst"s);
  EXPECT_EQ(m.element(3), "   0B \0"s);
  EXPECT_EQ(m.table.menulinecount, 4);  // the line of two NULs is dropped
}

TEST(MenuFileInput, LongPhysicalLines) {
  // 255 characters are one line; the rest of a longer line is the next one.
  const std::string comment255 = "C" + std::string(254, 'x');
  MenuLoad m;
  m.load(comment255 + "\r\n" + comment255 + "O\r\n" + comment255 + "B!\r\nMB 5 10\r\nO " +
             std::string(253, 'y') + "\r\nME\r\n",
         "quilmoor.mnu");
  ASSERT_FALSE(m.refusal) << *m.refusal;
  EXPECT_EQ(m.table.menufileline, 8);
  EXPECT_EQ(qmtest::list_lines(m.table.menulines),
            (std::vector<std::string>{"   0MB 5 10", "   0O " + std::string(58, 'y'), "   0ME", " ",
                                      " ", " "}));

  // A 255-character batch line is refused at its own line number.
  MenuLoad b;
  b.load("C\r\nB " + std::string(253, 'z') + "\r\n", "quilmoor.mnu");
  EXPECT_EQ(b.refusal, "Max line length exceeded (60 ) at line 2 in quilmoor.mnu");
}

TEST(MenuFileInput, SeveralMegabyteLine) {
  const std::size_t size = 4u << 20;
  MenuLoad blanks;
  blanks.load(std::string(size, ' '), "quilmoor.mnu");
  ASSERT_FALSE(blanks.refusal) << *blanks.refusal;
  EXPECT_EQ(blanks.table.menufileline, static_cast<int>((size + 254) / 255));
  EXPECT_EQ(blanks.table.menulinecount, 0);

  MenuLoad options;
  options.load("MB 5 10\r\n" + std::string(size, 'O'), "quilmoor.mnu");
  EXPECT_EQ(options.refusal,
            "Maximum number of options per menu exceeded(26) In quilmoor.mnu line # 28");

  MenuLoad stray;  // options outside every block still count as menu lines
  stray.load(std::string(size, 'O'), "quilmoor.mnu");
  EXPECT_EQ(stray.refusal,
            "Maximum number of menu lines ( excluding comments ) is 1000 In quilmoor.mnu");
  EXPECT_EQ(stray.refusal_line, 1001);

  MenuLoad batch;
  batch.load(std::string(size, 'B'), "quilmoor.mnu");
  EXPECT_EQ(batch.refusal, "Max line length exceeded (60 ) at line 1 in quilmoor.mnu");
}

TEST(MenuFileInput, BinaryData) {
  // Pseudo-random bytes, with and without Ctrl-Z: a load or a loader
  // message, never another error.
  for (uint32_t seed : {1u, 7u, 42u, 1234u, 99991u}) {
    for (bool with_control_z : {false, true}) {
      std::string bytes;
      uint32_t x = seed;
      for (int i = 0; i < 20000; ++i) {
        x = x * 1664525u + 1013904223u;
        char ch = static_cast<char>(x >> 24);
        if (!with_control_z && ch == '\x1A') ch = '\r';
        bytes += ch;
      }
      MenuLoad m;
      EXPECT_NO_THROW(m.load(bytes, "binary.mnu")) << seed;
    }
  }
}

TEST(MenuFileInput, FilesThatCannotBeRead) {
  MenuLoad dir;
  dir.platform.files.make_folder("menus.mnu");
  dir.load("menus.mnu");
  EXPECT_EQ(dir.refusal, "unable to open menu file menus.mnu");

  MenuLoad missing;
  missing.load("missing.mnu");
  EXPECT_EQ(missing.refusal, "unable to open menu file missing.mnu");

  MenuLoad locked;
  locked.dir.write("locked.mnu", "MB 5 10\r\nME\r\n");
  locked.platform.files.set_mode("locked.mnu", 0);
  locked.load("locked.mnu");
  EXPECT_EQ(locked.refusal, "unable to open menu file locked.mnu");
}

}  // namespace
