// The notice of a terminal too small: at every width from 1 to 80 it fits,
// and it says the size needed and, where there is room, the size the
// terminal has, with no number cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/paint/size_notice.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "|";
  return all;
}

// Whether `word` stands whole on one of the lines, between blanks, edges
// or punctuation.
bool whole(const std::vector<std::string>& lines, const std::string& word) {
  for (const std::string& l : lines)
    for (std::size_t at = l.find(word); at != std::string::npos; at = l.find(word, at + 1)) {
      const bool before = at == 0 || !std::isdigit(static_cast<unsigned char>(l[at - 1]));
      const std::size_t end = at + word.size();
      const bool after = end == l.size() || !std::isdigit(static_cast<unsigned char>(l[end]));
      if (before && after) return true;
    }
  return false;
}

TEST(SizeNotice, FitsEveryWidth) {
  for (int lines : {1, 2, 3, 5, 23, 60}) {
    for (int cols = 1; cols <= 80; ++cols) {
      const std::vector<std::string> n = qm::size_notice(cols, lines);
      const std::string where =
          std::to_string(cols) + " x " + std::to_string(lines) + ": " + joined(n);
      ASSERT_FALSE(n.empty()) << where;
      EXPECT_LE(n.size(), static_cast<std::size_t>(lines)) << where;
      for (const std::string& l : n) {
        EXPECT_LE(l.size(), static_cast<std::size_t>(cols)) << where;
        EXPECT_FALSE(l.empty() || l.front() == ' ' || l.back() == ' ') << where;
      }
      // The size needed, its numbers whole, wherever two columns and
      // three lines (or five columns and one) can hold them.
      if ((cols >= 2 && lines >= 3) || cols >= 5) {
        EXPECT_TRUE(whole(n, "80") && whole(n, "24")) << where;
      }
      // The terminal's own size wherever a short wording fits.
      if ((cols >= 22 && lines >= 1) || (cols >= 6 && lines >= 4)) {
        EXPECT_TRUE(whole(n, std::to_string(cols)) && whole(n, std::to_string(lines))) << where;
      }
    }
  }
}

TEST(SizeNotice, Wordings) {
  struct Case {
    int cols, lines;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {79, 30, {"Quillmoor needs 80 x 24 (has 79 x 30)"}},
      {200, 23, {"Quillmoor needs 80 x 24 (has 200 x 23)"}},
      {20, 10, {"Quillmoor needs", "80 x 24 (has", "20 x 10)"}},
      {26, 1, {"Needs 80 x 24 (has 26 x 1)"}},
      {9, 10, {"Quillmoor", "needs", "80 x 24", "(has", "9 x 10)"}},
      {7, 10, {"Needs", "80 x 24", "(has", "7 x 10)"}},
      {6, 4, {"Needs", "80x24", "(has", "6x4)"}},
      {5, 4, {"Needs", "80x24", "(has", "5x4)"}},
      {5, 100, {"Need", "80x24", "has", "5x100"}},
      {5, 1, {"80x24"}},
      {7, 1, {"80 x 24"}},
      {2, 3, {"80", "x", "24"}},
      {1, 10, {"8", "0", "x", "2", "4"}},
      {1, 1, {"8"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qm::size_notice(c.cols, c.lines), c.want) << c.cols << " x " << c.lines;
}

}  // namespace
