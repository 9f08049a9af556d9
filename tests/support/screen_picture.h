// Screens written as pictures in a test: each line a row of glyphs in their
// Unicode forms ("░", "═", "╔" ...), turned into code page 437 bytes, with a
// picture of the attributes in letters and a legend for the letters.
//
//   EXPECT_TRUE(qmtest::matches(screen, {
//       .name = "the version box", .top = 8, .left = 24,
//       .text = {"┌───┐",
//                "│ 1 │"},
//       .attributes = {"vvvvv",
//                 "vvvvs"},
//       .legend = {{'v', 0x71}, {'s', qmtest::kShadowed}},
//       .under = &painted}));
//
// The picture covers rows top.. and columns left.. as wide as its lines.
// The rows checked are the picture's own, or first..last when given; in
// them every cell outside the picture must be as on `under`, or is not
// checked when there is no `under`. In the text, "¤" stands for the
// character of `under` and "�" for any character; no text at all checks
// only the attributes. In the attributes, '.' stands for any attribute, and
// one line of letters for every line of a picture as wide.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/screen.h"

namespace qmtest {

// What a legend letter stands for: a fixed attribute, or the attribute of
// the screen under the picture masked (a shadow keeps AND 0x07).
struct Attribute {
  int value = -1;  // 0x00-0xFF, or -1: from the screen under the picture
  uint8_t mask = 0xFF;
  constexpr Attribute(int v) : value(v) {}  // NOLINT: a plain number is an attribute
  constexpr Attribute(int v, uint8_t m) : value(v), mask(m) {}
};
inline constexpr Attribute kUnder{-1, 0xFF};
inline constexpr Attribute kShadowed{-1, 0x07};

using Legend = std::vector<std::pair<char, Attribute>>;

struct Picture {
  std::string name{};                     // printed on failure
  int top = 0, left = 0;                  // where the picture's first cell stands
  std::vector<std::string> text{};        // UTF-8, one line per row
  std::vector<std::string> attributes{};  // one letter per cell; none: not checked
  Legend legend{};
  const qm::Screen* under = nullptr;  // what shows outside the picture
  int first = -1, last = -1;          // rows checked; -1: the picture's
};

// The rows checked match the picture; on failure, names the case and shows
// every row that differs in full, expected and actual, text and attributes.
testing::AssertionResult matches(const qm::Screen& screen, const Picture& picture);

// Code page 437 bytes as UTF-8, for a picture line made from screen text.
std::string utf8_line(const std::string& bytes);

// A picture line and the number of rows it stands for, so that a picture of
// a whole screen shows each run of equal rows once:
//   .text = qmtest::lines({"top row", {20, " ░░░ ... ░░░ "}, "bottom row"})
struct Line {
  int times = 1;
  std::string text;
  Line(const char* t) : text(t) {}             // NOLINT: one row
  Line(std::string t) : text(std::move(t)) {}  // NOLINT: one row
  Line(int n, std::string t) : times(n), text(std::move(t)) {}
};
std::vector<std::string> lines(std::initializer_list<Line> runs);

// A picture line of UTF-8 `text` padded with blanks to the full 80 columns.
inline std::string full_row(std::string text = "") {
  int glyphs = 0;
  for (unsigned char c : text) glyphs += (c & 0xC0) != 0x80;
  if (glyphs < qm::kCols) text.append(static_cast<std::size_t>(qm::kCols - glyphs), ' ');
  return text;
}

// A line of `count` copies of `letter`, for attribute pictures.
inline std::string run(char letter, int count) {
  return std::string(static_cast<std::size_t>(count), letter);
}

}  // namespace qmtest
