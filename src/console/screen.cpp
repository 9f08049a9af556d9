#include "console/screen.h"

#include "console/internalerror.h"

namespace qm {

Screen::Screen() { cells_.fill(Cell{}); }

const Cell& Screen::at(int row, int col) const {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) internalerror(errtext::kIndex);
  return cells_[static_cast<std::size_t>(row * kCols + col)];
}

Cell& Screen::at(int row, int col) {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) internalerror(errtext::kIndex);
  return cells_[static_cast<std::size_t>(row * kCols + col)];
}

void Screen::checkrect(const Rect& r) {
  if (r.top < 0 || r.left < 0 || r.bottom >= kRows || r.right >= kCols || r.top > r.bottom ||
      r.left > r.right)
    internalerror(errtext::kIndex);
}

void Screen::position(int row, int col) {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) internalerror(errtext::kIndex);
  cursorRow = row;
  cursorCol = col;
}

void Screen::cursoron(bool colour) {
  cursorVisible = true;
  cursorStart = colour ? 6 : 12;
  cursorEnd = colour ? 7 : 13;
}

void Screen::cursoroff() { cursorVisible = false; }

void Screen::clear() {
  cells_.fill(Cell{' ', standard});
  cursorRow = cursorCol = 0;
}

void Screen::scroll(const Rect& r, int n, uint8_t attr) {
  checkrect(r);
  const int h = r.height();
  if (n == 0 || n >= h || -n >= h) n = h;  // clear the whole rectangle
  const bool up = n > 0;
  const int k = up ? n : -n;
  if (up) {
    for (int row = r.top; row <= r.bottom; ++row)
      for (int col = r.left; col <= r.right; ++col)
        at(row, col) = row + k <= r.bottom ? at(row + k, col) : Cell{' ', attr};
  } else {
    for (int row = r.bottom; row >= r.top; --row)
      for (int col = r.left; col <= r.right; ++col)
        at(row, col) = row - k >= r.top ? at(row - k, col) : Cell{' ', attr};
  }
}

void Screen::write(const std::string& text) {
  for (unsigned char c : text) {
    if (c == 7) {
      ++bells;
    } else if (c == '\r') {
      cursorCol = 0;
    } else if (c == '\n') {
      if (cursorRow < kRows - 1) ++cursorRow;
    } else {
      if (cursorRow >= kRows) continue;
      cells_[static_cast<std::size_t>(cursorRow * kCols + cursorCol)] = Cell{c, standard};
      if (++cursorCol == kCols) {
        if (cursorRow == kRows - 1) {
          cursorCol = kCols - 1;
          cursorRow = kRows;  // past the last cell: the rest is dropped
        } else {
          cursorCol = 0;
          ++cursorRow;
        }
      }
    }
  }
  if (cursorRow >= kRows) cursorRow = kRows - 1;
}

void Screen::write(const std::string& text, int width) {
  if (width <= 0) return;
  std::string s = text.substr(0, static_cast<std::size_t>(width));
  s.resize(static_cast<std::size_t>(width), ' ');
  write(s);
}

void Screen::writenumber(long value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  write(s);
}

void Screen::recolour(int row, int col, uint8_t attr, int count) {
  for (int i = 0; i < count; ++i) {
    int c = col + i;
    at(row + c / kCols, c % kCols).attr = attr;
  }
}

void Screen::box(const Rect& r, const std::string& frame, const std::string& fill,
                 uint8_t frameAttr, uint8_t fillAttr, int shadowSides) {
  checkrect(r);
  const Rect f{r.top + ((shadowSides & kShadowTop) ? 1 : 0),
               r.left + ((shadowSides & kShadowLeft) ? 1 : 0),
               r.bottom - ((shadowSides & kShadowBottom) ? 1 : 0),
               r.right - ((shadowSides & kShadowRight) ? 1 : 0)};
  if (f.top > f.bottom || f.left > f.right) return;
  auto fr = [&](std::size_t i) -> uint8_t {
    return i < frame.size() ? static_cast<uint8_t>(frame[i]) : ' ';
  };
  // Shadow: the frame rectangle shifted one cell towards the shadow sides,
  // less the frame itself; a side set on both ends of an axis shades both.
  const int dy = ((shadowSides & kShadowBottom) ? 1 : 0) - ((shadowSides & kShadowTop) ? 1 : 0);
  const int dx = ((shadowSides & kShadowRight) ? 1 : 0) - ((shadowSides & kShadowLeft) ? 1 : 0);
  const bool bothV = (shadowSides & kShadowTop) && (shadowSides & kShadowBottom);
  const bool bothH = (shadowSides & kShadowLeft) && (shadowSides & kShadowRight);
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int col = r.left; col <= r.right; ++col) {
      const bool inFrame = row >= f.top && row <= f.bottom && col >= f.left && col <= f.right;
      if (inFrame) continue;
      const bool rowOk = bothV || (row - dy >= f.top && row - dy <= f.bottom);
      const bool colOk = bothH || (col - dx >= f.left && col - dx <= f.right);
      if (rowOk && colOk) at(row, col).attr &= 0x07;
    }
  }
  for (int row = f.top; row <= f.bottom; ++row) {
    for (int col = f.left; col <= f.right; ++col) {
      Cell& c = at(row, col);
      const bool top = row == f.top, bottom = row == f.bottom;
      const bool left = col == f.left, right = col == f.right;
      if (top || bottom || left || right) {
        uint8_t ch;
        if (top && left) ch = fr(0);
        else if (top && right) ch = fr(2);
        else if (bottom && right) ch = fr(4);
        else if (bottom && left) ch = fr(6);
        else if (top) ch = fr(1);
        else if (bottom) ch = fr(5);
        else if (right) ch = fr(3);
        else ch = fr(7);
        c = Cell{ch, frameAttr};
      } else if (!fill.empty()) {
        const std::size_t i =
            static_cast<std::size_t>((row - f.top - 1) * (f.width() - 2) + (col - f.left - 1));
        c = Cell{static_cast<uint8_t>(fill[i % fill.size()]), fillAttr};
      }
    }
  }
}

Screen::Saved Screen::capture(const Rect& r) const {
  checkrect(r);
  Saved s;
  s.rect = r;
  s.used = true;
  s.cells.reserve(static_cast<std::size_t>(r.height() * r.width()));
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) s.cells.push_back(at(row, col));
  return s;
}

void Screen::put(const Saved& s, const Rect& to) {
  checkrect(to);
  if (to.height() != s.rect.height() || to.width() != s.rect.width())
    internalerror(errtext::kIndex);
  std::size_t i = 0;
  for (int row = to.top; row <= to.bottom; ++row)
    for (int col = to.left; col <= to.right; ++col) at(row, col) = s.cells[i++];
}

int Screen::saveregion(const Rect& r) {
  Saved s = capture(r);
  for (std::size_t i = 0; i < saved_.size(); ++i) {
    if (!saved_[i].used) {
      saved_[i] = std::move(s);
      return static_cast<int>(i) + 1;
    }
  }
  saved_.push_back(std::move(s));
  return static_cast<int>(saved_.size());
}

void Screen::restoreregion(int handle) {
  if (handle < 1 || handle > static_cast<int>(saved_.size()) || !saved_[handle - 1].used)
    internalerror(errtext::kHandle);
  Saved& s = saved_[static_cast<std::size_t>(handle - 1)];
  put(s, s.rect);
  s.used = false;
  s.cells.clear();
}

void Screen::moveregion(int handle, const Rect& to) {
  if (handle < 1 || handle > static_cast<int>(saved_.size()) || !saved_[handle - 1].used)
    internalerror(errtext::kHandle);
  Saved& s = saved_[static_cast<std::size_t>(handle - 1)];
  put(s, to);
  s.used = false;
  s.cells.clear();
}

void Screen::pushregion(const Rect& r) { stack_.push_back(capture(r)); }

void Screen::popregion() {
  if (stack_.empty()) internalerror(errtext::kEmptyStack);
  put(stack_.back(), stack_.back().rect);
  stack_.pop_back();
}

std::string Screen::rowtext(int row) const {
  std::string s;
  for (int col = 0; col < kCols; ++col) s += static_cast<char>(at(row, col).ch);
  return s;
}

std::string Screen::rowattrs(int row) const {
  static const char* hex = "0123456789ABCDEF";
  std::string s;
  for (int col = 0; col < kCols; ++col) {
    s += hex[at(row, col).attr >> 4];
    s += hex[at(row, col).attr & 15];
  }
  return s;
}

}  // namespace qm
