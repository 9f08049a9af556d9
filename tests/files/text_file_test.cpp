// Registered text files: the line rules of reading, the exact bytes of
// writing, write failures, and which names open at all.
#include "files/text_file.h"

#include <gtest/gtest.h>

#include "errors/internal_error.h"
#include "platform/headless/memory_file_system.h"
#include "support/memory_folder.h"

namespace {

using qm::TextFiles;
using qmtest::MemoryFolder;

// Reads a file through to its end and returns its lines. The handle is closed before returning, so
// callers can write the same file again and can expect open_count to be 0.
std::vector<std::string> read_all(TextFiles& files, const std::string& name) {
  std::vector<std::string> lines;
  const int h = files.open_read(name);
  EXPECT_GT(h, 0) << name;
  std::string line;
  while (files.read_line(h, line)) lines.push_back(line);
  // Once read_line has returned false, eof has to agree, whether the bytes ran out or a Ctrl-Z
  // ended the file.
  EXPECT_TRUE(files.eof(h));
  files.close(h);
  return lines;
}

std::string xs(std::size_t n) { return std::string(n, 'x'); }

// CR, LF and CR LF each end one line, and a line end at the very end of the file starts no further
// line. Ctrl-Z ends the file wherever it stands, and a line is cut after 255 characters.
TEST(ConsoleTextFile, ReadLineRules) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // The literals are split after "\x1A" because a hex escape would otherwise take in the following
  // "c" or "a" as further digits. The NUL case gives its length, 5, since the string would end at
  // the NUL without it. With 510 characters the CR LF closes the second full piece, so no empty
  // line comes between that piece and "z".
  const Case cases[] = {
      {"CR", "a\rb\rc", {"a", "b", "c"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"empty lines", "a\r\n\r\nb", {"a", "", "b"}},
      {"LF then CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR", "a\r\rb", {"a", "", "b"}},
      {"LF after CR LF", "a\r\n\nb", {"a", "", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"one line end", "\r\n", {""}},
      {"two LFs", "\n\n", {"", ""}},
      {"Ctrl-Z mid-line",
       "ab\x1A"
       "cd\r\nef",
       {"ab"}},
      {"Ctrl-Z after line end",
       "ab\r\n\x1A"
       "cd\r\n",
       {"ab"}},
      {"Ctrl-Z between CR and LF", "ab\r\x1A\n", {"ab"}},
      {"Ctrl-Z first",
       "\x1A"
       "ab",
       {}},
      {"empty file", "", {}},
      {"last line without end", "one\r\nlast", {"one", "last"}},
      {"NUL kept", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
      {"255 characters", xs(255) + "\r\n", {xs(255)}},
      {"256 characters", xs(256) + "\r\n", {xs(255), "x"}},
      {"510 characters", xs(510) + "\r\nz", {xs(255), xs(255), "z"}},
      {"511 characters", xs(511), {xs(255), xs(255), "x"}},
  };
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  TextFiles files{fs};
  for (const Case& c : cases) {
    dir.write("t.txt", c.bytes);
    EXPECT_EQ(read_all(files, "t.txt"), c.lines) << c.what;
  }
  EXPECT_EQ(files.open_count(), 0u);
}

// eof tells whether another line can be read, not whether bytes are left: "\x1A" is at its end
// from the start, while a single "\n" still holds one empty line.
TEST(ConsoleTextFile, EndOfFileSeesPastTheLastLineEnd) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  TextFiles files{fs};
  struct Case {
    std::string bytes;
    bool at_start;
  };
  for (const Case& c : {Case{"", true}, Case{"\x1A", true}, Case{"a", false}, Case{"\n", false}}) {
    dir.write("t.txt", c.bytes);
    const int h = files.open_read("t.txt");
    EXPECT_EQ(files.eof(h), c.at_start) << c.bytes;
    files.close(h);
  }
  dir.write("t.txt", "a\r\n");
  const int h = files.open_read("t.txt");
  std::string line;
  EXPECT_TRUE(files.read_line(h, line));
  EXPECT_TRUE(files.eof(h)) << "the LF of the last CR LF is no further line";
  // A read at the end returns false and also empties the string, which held "a" from the read
  // before.
  EXPECT_FALSE(files.read_line(h, line));
  EXPECT_EQ(line, "");
}

TEST(ConsoleTextFile, CrLfAcrossTheReadBuffer) {
  // 642 lines of 102 bytes and one of 53 put the CR at byte 65535, its LF
  // at byte 65536: the CR LF pair is split between two reads.
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  std::string bytes;
  std::vector<std::string> want;
  for (int i = 0; i < 642; ++i) {
    bytes += std::string(100, 'a') + "\r\n";
    want.push_back(std::string(100, 'a'));
  }
  // The 642 lines fill bytes 0 to 65483 (642 * 102 = 65484), so the 51 letters end at byte 65534
  // and the CR comes next.
  bytes += std::string(51, 'b') + "\r\nend";
  want.push_back(std::string(51, 'b'));
  want.push_back("end");
  // Guards the sum above: with other lengths the pair would no longer be split, and the test would
  // pass without testing anything.
  ASSERT_EQ(bytes[65535], '\r');
  dir.write("t.txt", bytes);
  TextFiles files{fs};
  EXPECT_EQ(read_all(files, "t.txt"), want);
}

TEST(ConsoleTextFile, MultiMegabyteLineIsCutIntoPieces) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  const std::size_t size = 8u << 20;
  dir.write("big.txt", std::string(size, 'q') + "\r\nend");
  TextFiles files{fs};
  const auto lines = read_all(files, "big.txt");
  // 8388608 = 32896 * 255 + 128, which gives 32896 full pieces, one of 128 characters and "end",
  // 32898 lines in all. ASSERT stops the test here on a wrong count, before the lines are indexed.
  ASSERT_EQ(lines.size(), size / 255 + 2);
  EXPECT_EQ(lines[0], std::string(255, 'q'));
  EXPECT_EQ(lines[lines.size() - 2], std::string(size % 255, 'q'));
  EXPECT_EQ(lines.back(), "end");
}

TEST(ConsoleTextFile, WriteLinePutsCrLfBeforeEachLine) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  TextFiles files{fs};
  int h = files.create("out.bat");
  ASSERT_GT(h, 0);
  // An empty line writes just its CR LF, so the file starts with two line ends: one from this call
  // and one in front of "echo one".
  files.write_line(h, "");
  files.write_line(h, "echo one");
  files.write_line(h, "");
  files.write_line(h, "two");
  files.close(h);
  EXPECT_EQ(dir.read("out.bat"), "\r\n\r\necho one\r\n\r\ntwo") << "no Ctrl-Z at close";

  // create empties, open_append adds, and creates a missing file.
  dir.write("old.txt", "old contents");
  h = files.create("old.txt");
  files.close(h);
  EXPECT_EQ(dir.read("old.txt"), "");
  // The last line was left without an end, so the CR LF that goes before "three" is what separates
  // it from "two".
  h = files.open_append("out.bat");
  files.write_line(h, "three");
  files.close(h);
  EXPECT_EQ(dir.read("out.bat"), "\r\n\r\necho one\r\n\r\ntwo\r\nthree");
  h = files.open_append("new.txt");
  ASSERT_GT(h, 0);
  files.write_line(h, "n");
  files.close(h);
  EXPECT_EQ(dir.read("new.txt"), "\r\nn");
}

// Writes about 205,000 bytes through one handle, to show that a long output keeps its order and
// that no byte is lost or doubled on the way. The number at the head of each line tells the lines
// apart.
TEST(ConsoleTextFile, ManyLinesWrittenExactly) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  TextFiles files{fs};
  const int h = files.create("many.txt");
  std::string want;
  for (int i = 0; i < 1000; ++i) {
    const std::string line = std::to_string(i) + std::string(200, 'z');
    files.write_line(h, line);
    want += "\r\n" + line;
  }
  files.close(h);
  EXPECT_EQ(dir.read("many.txt"), want);
}

TEST(ConsoleTextFile, FailedWriteIsAnInternalError) {
  qm::MemoryFileSystem fs;
  // create still succeeds with no room, because nothing has been written yet; the error appears
  // when bytes have to go out.
  fs.capacity = 0;  // a full disk
  TextFiles files{fs};
  // A short write fails when the buffer goes out at close.
  int h = files.create("full.txt");
  ASSERT_GT(h, 0);
  files.write_line(h, "x");
  try {
    files.close(h);
    FAIL() << "close of a full device must fail";
  } catch (const qm::InternalError& e) {
    EXPECT_EQ(e.text, "Disk write error");
  }
  EXPECT_EQ(files.open_count(), 0u) << "the file is closed all the same";

  // A long one fails while writing.
  h = files.create("full.txt");
  // These are 257,000 bytes with the line ends. The exception has to come out of write_line
  // itself, before any close.
  EXPECT_THROW(for (int i = 0; i < 1000; ++i) files.write_line(h, std::string(255, 'w')),
               qm::InternalError);
  // The handle is still registered after the failed write, so close_all has to drop it without
  // trying the same output again.
  EXPECT_NO_THROW(files.close_all()) << "the failed output is not written twice";
  EXPECT_EQ(files.open_count(), 0u);

  // Writing to a file not open for writing.
  EXPECT_THROW(files.write_line(7, "x"), qm::InternalError);
}

// Each refusal returns 0 and does not throw: a folder, a missing name, something that is no
// ordinary file, and a file without read permission. Creating over a folder is refused in the same
// way.
TEST(ConsoleTextFile, OnlyOrdinaryFilesOpenForReading) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  TextFiles files{fs};
  dir.write("sub/f.txt", "x");
  fs.make_other("pipe");
  dir.write("secret.txt", "x");
  fs.set_mode("secret.txt", 0);
  EXPECT_EQ(files.open_read("sub"), 0);
  EXPECT_EQ(files.open_read("missing.txt"), 0);
  EXPECT_EQ(files.open_read("pipe"), 0);
  EXPECT_EQ(files.create("sub"), 0);
  EXPECT_EQ(files.open_read("secret.txt"), 0);
  // The two counts look at different layers: this one at the registry, the next at the handles the
  // file system itself has open.
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_EQ(fs.open_handles(), 0u) << "a refused file is not left open";
  // A counter-check: an ordinary file in the folder refused above does open, by its DOS name.
  EXPECT_GT(files.open_read("sub\\f.txt"), 0);
}

TEST(ConsoleTextFile, RegistryClosesEverything) {
  qm::MemoryFileSystem fs;
  MemoryFolder dir{fs};
  dir.write("a.txt", "a");
  TextFiles files{fs};
  const int a = files.open_read("a.txt");
  const int b = files.create("b.txt");
  const int c = files.open_append("c.txt");
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(files.open_count(), 3u);
  // This line stays unwritten on purpose until close_all, which has to write it before it drops
  // the handle.
  files.write_line(b, "pending");
  files.close(a);
  EXPECT_EQ(files.open_count(), 2u);
  files.close_all();
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_EQ(dir.read("b.txt"), "\r\npending") << "closeall writes what was pending";
  // The handle number is kept after its file is closed. Reading through it returns false and does
  // not throw, unlike writing to a handle that is not open.
  std::string line;
  EXPECT_FALSE(files.read_line(a, line)) << "a closed handle reads nothing";
  files.close(a);  // closing twice is harmless
}

}  // namespace
