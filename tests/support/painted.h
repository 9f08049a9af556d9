// A screen with a different character and attribute in nearly every cell,
// so that whatever a dialog leaves behind, or fails to put back, shows.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen.h"

namespace qmtest {

inline void paint(qm::Screen& s) {
  for (int row = 0; row < qm::kRows; ++row)
    for (int col = 0; col < qm::kCols; ++col)
      s.at(row, col) = qm::Cell{static_cast<uint8_t>('a' + (row + col) % 26),
                                static_cast<uint8_t>(0x10 * (1 + row % 7) + (1 + col % 15))};
}

// A painted screen, made once: what shows around a picture of a dialog
// opened over `paint`.
inline const qm::Screen& painted_screen() {
  static const qm::Screen p = [] {
    qm::Screen s;
    paint(s);
    return s;
  }();
  return p;
}

// The painted screen's text of one row, or of `count` cells from a column.
inline std::string painted_text(int row, int col = 0, int count = qm::kCols) {
  std::string out;
  for (int c = col; c < col + count; ++c) out += static_cast<char>('a' + (row + c) % 26);
  return out;
}

// The painted attributes of `count` cells from a column, as row_attributes gives
// them; `mask` reduces them as a shadow does.
inline std::string painted_attributes(int row, int col = 0, int count = qm::kCols,
                                      unsigned mask = 0xFF) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (int c = col; c < col + count; ++c) {
    const unsigned a = (0x10u * (1 + row % 7) + (1 + c % 15)) & mask;
    out += hex[a >> 4];
    out += hex[a & 15];
  }
  return out;
}

// Every row of `s` still as painted.
inline bool still_painted(const qm::Screen& s) {
  for (int row = 0; row < qm::kRows; ++row)
    if (s.row_text(row) != painted_text(row) || s.row_attributes(row) != painted_attributes(row))
      return false;
  return true;
}

}  // namespace qmtest
