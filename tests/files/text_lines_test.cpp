// A file's lines read whole: the byte-order mark, the encoding, and the
// 255-character cut, counted in characters in a UTF-8 file.
#include "files/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_file.h"
#include "platform/headless/memory_file_system.h"
#include "support/memory_folder.h"

namespace {

// Repeats whole strings, so a character of several bytes is never split while the test data is
// built.
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string kBom = "\xEF\xBB\xBF";
// One character in two bytes, which makes a cut counted in bytes differ from one counted in
// characters.
const std::string kE = "\xC3\xA9";  // é

TEST(TextLines, ByteOrderMarkEncodingAndCut) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    bool utf8;
  };
  // 520 é are 1040 bytes but are cut as 255 + 255 + 10 characters, and "O " with 253 é is exactly
  // 255 characters in 508 bytes. A lone 0x82 is not valid UTF-8, so that file is cut by bytes.
  // Only a mark at the very start decides the encoding; in the last case the bytes of the mark are
  // text, and being valid UTF-8 beyond ASCII they make the file UTF-8.
  const Case cases[] = {
      {"ASCII is cut at 255", times("x", 256) + "\r\ny", {times("x", 255), "x", "y"}, false},
      {"code page 437 is cut at 255 bytes",
       times("\x82", 256),
       {times("\x82", 255), "\x82"},
       false},
      {"UTF-8 is cut at 255 characters, never inside one",
       times(kE, 520) + "\r\n",
       {times(kE, 255), times(kE, 255), times(kE, 10)},
       true},
      {"a line of 255 characters in more bytes stays whole",
       "O " + times(kE, 253) + "\r\nME",
       {"O " + times(kE, 253), "ME"},
       true},
      {"the mark is dropped and makes the file UTF-8",
       kBom + "MB 5 10\r\nME\r\n",
       {"MB 5 10", "ME"},
       true},
      {"the mark counts no character of the first line",
       kBom + times("x", 255),
       {times("x", 255)},
       true},
      {"a mark alone leaves an empty line", kBom, {""}, true},
      // Two files joined end to end: the second one's mark goes too.
      {"a mark at the start of a later line is dropped", "a\r\n" + kBom + "b", {"a", "b"}, false},
      {"a later mark leaves the encoding to the text",
       "a\r\n" + kBom + "b\xC3\xA9",
       {"a", "b\xC3\xA9"},
       true},
      {"a mark not at the very start is text", " " + kBom, {" " + kBom}, true},
  };
  qm::MemoryFileSystem fs;
  qmtest::MemoryFolder dir{fs};
  qm::TextFiles files{fs};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("t.txt", c.bytes);
    const int h = files.open_read("t.txt");
    // A fresh result for each case, so lines, encoding and count cannot carry over from the case
    // before.
    qm::TextLines out;
    qm::read_lines(files, h, out);
    files.close(h);
    EXPECT_EQ(std::vector<std::string>(out.lines.begin(), out.lines.end()), c.lines);
    EXPECT_EQ(out.utf8, c.utf8);
    // reads counts pieces after the cut, not physical lines: the single line of 520 é counts as 3.
    EXPECT_EQ(out.reads, static_cast<int>(c.lines.size()));
  }
}

}  // namespace
