/*
 * Keeps the text screen as two parallel row-major arrays, one of cells and one of flags for cells
 * still showing only background. Text goes through write, which advances the cursor, while boxes,
 * scrolling and recolouring address cells by row and column. Calls given a rectangle check it
 * first, so that inner loops can index without checks. Saved areas carry cells and flags together,
 * either in numbered slots released in any order or on a stack that gives back the latest first.
 */
#include "console/screen.h"

#include <algorithm>

#include "errors/internal_error.h"

namespace qm {

Screen::Screen() {
  cells_.fill(Cell{});
  background_.fill(1);
}

const Cell& Screen::at(int row, int col) const {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) internal_error(errtext::kIndex);
  return cells_[static_cast<std::size_t>(row * kCols + col)];
}

// Clears the background flag as the reference is handed out, since a later write through it goes
// unnoticed here; even a read through a non-const Screen therefore counts as drawing.
Cell& Screen::at(int row, int col) {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) internal_error(errtext::kIndex);
  covered(row, col, 1);
  return cells_[static_cast<std::size_t>(row * kCols + col)];
}

void Screen::mark_background(const Rectangle& r) {
  check_rectangle(r);
  for (int row = r.top; row <= r.bottom; ++row)
    std::memset(&background_[static_cast<std::size_t>(row * kCols + r.left)], 1,
                static_cast<std::size_t>(r.width()));
}

// Ends are inclusive, so a single cell has top equal to bottom and left equal to right; a reversed
// rectangle is refused too.
void Screen::check_rectangle(const Rectangle& r) {
  if (r.top < 0 || r.left < 0 || r.bottom >= kRows || r.right >= kCols || r.top > r.bottom ||
      r.left > r.right)
    internal_error(errtext::kIndex);
}

void Screen::position(int row, int col) {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) internal_error(errtext::kIndex);
  cursor_row = row;
  cursor_column = col;
}

void Screen::cursor_on(bool colour) {
  cursor_visible = true;
  cursor_start = colour ? 6 : 12;
  cursor_end = colour ? 7 : 13;
}

void Screen::cursor_off() { cursor_visible = false; }

void Screen::clear() {
  cells_.fill(Cell{' ', standard});
  background_.fill(1);
  cursor_row = cursor_column = 0;
}

void Screen::scroll(const Rectangle& r, int n, uint8_t attribute) {
  check_rectangle(r);
  const int h = r.height();
  // With 5 rows, distances 0, 7 and -5 all become 5, so the upward branch finds no source row and
  // blanks each line.
  if (n == 0 || n >= h || -n >= h) n = h;  // clear the whole rectangle
  const bool up = n > 0;
  const int k = up ? n : -n;
  if (up) {
    // Going from the top, a row is read before it is overwritten; the downward branch starts at
    // the bottom for the same reason. Moved cells lose their background flag, as at() clears it.
    for (int row = r.top; row <= r.bottom; ++row)
      for (int col = r.left; col <= r.right; ++col)
        at(row, col) = row + k <= r.bottom ? at(row + k, col) : Cell{' ', attribute};
  } else {
    for (int row = r.bottom; row >= r.top; --row)
      for (int col = r.left; col <= r.right; ++col)
        at(row, col) = row - k >= r.top ? at(row - k, col) : Cell{' ', attribute};
  }
}

void Screen::write(std::string_view text) {
  if (text.size() > kMaxText) internal_error(errtext::kTooLong);
  for (unsigned char c : text) {
    if (c == 7) {
      ++bells;
    } else if (c == '\r') {
      cursor_column = 0;
    } else if (c == '\n') {
      // The column stays, so reaching the left margin needs a CR as well; on the last row LF does
      // nothing.
      if (cursor_row < kRows - 1) ++cursor_row;
    } else {
      if (cursor_row >= kRows) continue;
      const auto i = static_cast<std::size_t>(cursor_row * kCols + cursor_column);
      cells_[i] = Cell{c, standard};
      background_[i] = 0;
      if (++cursor_column == kCols) {
        // Filling the last cell sets the row to kRows, a mark that makes later glyphs drop while
        // bells still count. Writing "abc" from row 24, column 78 places a and b, drops c and
        // leaves the cursor at 24, 79.
        if (cursor_row == kRows - 1) {
          cursor_column = kCols - 1;
          cursor_row = kRows;  // past the last cell: the rest is dropped
        } else {
          cursor_column = 0;
          ++cursor_row;
        }
      }
    }
  }
  // Takes the mark back, since the cursor row serves as an index elsewhere.
  if (cursor_row >= kRows) cursor_row = kRows - 1;
}

void Screen::write(const std::string& text, int width) {
  if (width <= 0) return;
  // The width counts bytes: a bell or CR in the text uses some up without filling a cell.
  std::string s = text.substr(0, static_cast<std::size_t>(width));
  s.resize(static_cast<std::size_t>(width), ' ');
  write(s);
}

void Screen::write_number(long value, int width) {
  // Formatted by hand, right to left: the loaders show a counter for every
  // line they read.
  char out[24];
  int at = 24;
  // Negating as unsigned keeps the most negative long from overflowing.
  unsigned long v =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    out[--at] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  if (value < 0) out[--at] = '-';
  // For -42 in width 6, at has gone from 24 to 21, giving 3 characters and 3 blanks.
  const int digits = 24 - at;
  const int blanks = width > digits ? width - digits : 0;
  // Direct path for a number that stays on this row; one that would cross the right edge goes
  // through write, which wraps it.
  if (cursor_column + blanks + digits <= kCols) {
    Cell* p = &cell(cursor_row, cursor_column);
    covered(cursor_row, cursor_column, blanks + digits);
    for (int i = 0; i < blanks; ++i) p[i] = Cell{' ', standard};
    for (int i = 0; i < digits; ++i)
      p[blanks + i] = Cell{static_cast<uint8_t>(out[at + i]), standard};
    cursor_column += blanks + digits;
    // Ending exactly at the right edge must leave the cursor where write would leave it.
    if (cursor_column == kCols) {
      cursor_column = 0;
      if (cursor_row < kRows - 1) ++cursor_row;
      else cursor_column = kCols - 1;
    }
    return;
  }
  write(std::string(static_cast<std::size_t>(blanks), ' '));
  write(std::string_view(out + at, static_cast<std::size_t>(digits)));
}

void Screen::recolour(int row, int col, uint8_t attribute, int count) {
  for (int i = 0; i < count; ++i) {
    // Columns past the right edge carry on in the next row: from column 78, four cells are 78 and
    // 79, then 0 and 1 below.
    int c = col + i;
    at(row + c / kCols, c % kCols).attribute = attribute;
  }
}

void Screen::box(const Rectangle& r, const std::string& frame, const std::string& fill,
                 uint8_t frame_attribute, uint8_t fill_attribute, int shadow_sides) {
  check_rectangle(r);
  const bool st = shadow_sides & kShadowTop, sb = shadow_sides & kShadowBottom;
  const bool sl = shadow_sides & kShadowLeft, sr = shadow_sides & kShadowRight;
  const Rectangle f{r.top + st, r.left + sl, r.bottom - sb, r.right - sr};
  // When the shadow sides use up the whole rectangle, nothing is drawn, not even the shadow.
  if (f.top > f.bottom || f.left > f.right) return;
  shade(r, f, shadow_sides);
  // Frame characters run clockwise from the top left, hence 6, 5, 4 for the bottom edge; a short
  // frame is made up with blanks.
  const auto at = [&frame](std::size_t i) -> uint8_t {
    return i < frame.size() ? static_cast<uint8_t>(frame[i]) : ' ';
  };
  frame_edge(f, f.top, {at(0), at(1), at(2)}, frame_attribute);
  if (f.bottom > f.top) frame_edge(f, f.bottom, {at(6), at(5), at(4)}, frame_attribute);
  frame_sides(f, at(7), at(3), frame_attribute);
  fill_inside(f, fill, fill_attribute);
}

// Shadow: the frame rectangle `f` shifted one cell towards the shadow
// sides, less the frame itself; a side set on both ends of an axis shades
// the whole strip. Only the strips of `r` outside the frame are visited.
void Screen::shade(const Rectangle r, const Rectangle f, int shadow_sides) {
  const bool st = shadow_sides & kShadowTop, sb = shadow_sides & kShadowBottom;
  const bool sl = shadow_sides & kShadowLeft, sr = shadow_sides & kShadowRight;
  // With shadows right and bottom, r 0,0 to 4,10 has the frame 0,0 to 3,9 and a shift of 1, 1: row
  // 4 is shaded from column 1 and column 10 from row 1, leaving corners 4,0 and 0,10 untouched.
  // Opposite sides cancel to 0, hence the separate tests for them.
  const int dy = sb - st, dx = sr - sl;
  const auto shade_cell = [&](int row, int col) {
    const bool row_shaded = (st && sb) || (row - dy >= f.top && row - dy <= f.bottom);
    const bool column_shaded = (sl && sr) || (col - dx >= f.left && col - dx <= f.right);
    // Goes through cell() and not at(), so the background flag survives the shadow.
    if (row_shaded && column_shaded) cell(row, col).attribute &= 0x07;
  };
  for (int row = r.top; row < f.top; ++row)
    for (int col = r.left; col <= r.right; ++col) shade_cell(row, col);
  for (int row = f.bottom + 1; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) shade_cell(row, col);
  for (int row = f.top; row <= f.bottom; ++row) {
    for (int col = r.left; col < f.left; ++col) shade_cell(row, col);
    for (int col = f.right + 1; col <= r.right; ++col) shade_cell(row, col);
  }
}

// The top or bottom edge of the frame `f` on `row`: its two corners and
// the line between.
void Screen::frame_edge(const Rectangle f, int row, const std::array<uint8_t, 3> characters,
                        uint8_t attribute) {
  Cell* p = &cell(row, f.left);
  covered(row, f.left, f.width());
  p[0] = Cell{characters[0], attribute};
  for (int i = 1; i < f.width() - 1; ++i) p[i] = Cell{characters[1], attribute};
  if (f.width() > 1) p[f.width() - 1] = Cell{characters[2], attribute};
}

// The left and right sides of the frame `f`, between its edges.
void Screen::frame_sides(const Rectangle f, uint8_t left, uint8_t right, uint8_t attribute) {
  for (int row = f.top + 1; row < f.bottom; ++row) {
    // The flags of these side cells are cleared in fill_inside, so the two steps belong together.
    Cell* p = &cell(row, f.left);
    p[0] = Cell{left, attribute};
    if (f.width() > 1) p[f.width() - 1] = Cell{right, attribute};
  }
}

// The inside of the frame `f`, the fill pattern going on from row to row.
// An empty fill leaves the inside as it was, background or not.
void Screen::fill_inside(const Rectangle f, const std::string& fill, uint8_t attribute) {
  const std::size_t inner = f.width() > 2 ? static_cast<std::size_t>(f.width() - 2) : 0;
  const std::size_t n = fill.size();
  for (int row = f.top + 1; row < f.bottom; ++row) {
    if (n == 0) {
      covered(row, f.left, 1);
      if (f.width() > 1) covered(row, f.right, 1);
    } else {
      covered(row, f.left, f.width());
    }
  }
  if (n == 0) return;
  if (n == 1) {
    const Cell c{static_cast<uint8_t>(fill[0]), attribute};
    for (int row = f.top + 1; row < f.bottom; ++row) {
      Cell* inside = &cell(row, f.left + 1);
      for (std::size_t i = 0; i < inner; ++i) inside[i] = c;
    }
    return;
  }
  // For example, "AB" in an inside 3 wide gives ABA, then BAB.
  std::size_t k = 0;  // position in the fill pattern, going on from row to row
  for (int row = f.top + 1; row < f.bottom; ++row) {
    Cell* inside = &cell(row, f.left + 1);
    for (std::size_t i = 0; i < inner; ++i, ++k)
      inside[i] = Cell{static_cast<uint8_t>(fill[k % n]), attribute};
  }
}

// Cells are packed without gaps, row after row, the layout put relies on; setting used is what
// claims a slot.
void Screen::capture(const Rectangle& r, Saved& s) const {
  check_rectangle(r);
  s.rect = r;
  s.used = true;
  const auto w = static_cast<std::size_t>(r.width());
  s.cells.resize(w * static_cast<std::size_t>(r.height()));
  s.background.resize(s.cells.size());
  Cell* out = s.cells.data();
  uint8_t* ground = s.background.data();
  for (int row = r.top; row <= r.bottom; ++row, out += w, ground += w) {
    const auto at = static_cast<std::size_t>(row * kCols + r.left);
    std::copy(&cells_[at], &cells_[at] + w, out);
    std::memcpy(ground, &background_[at], w);
  }
}

void Screen::put(const Saved& s, const Rectangle& to) {
  check_rectangle(to);
  // Only the place may differ, as the saved cells are stepped through by the target's width.
  if (to.height() != s.rect.height() || to.width() != s.rect.width())
    internal_error(errtext::kIndex);
  const auto w = static_cast<std::size_t>(to.width());
  const Cell* in = s.cells.data();
  const uint8_t* ground = s.background.data();
  for (int row = to.top; row <= to.bottom; ++row, in += w, ground += w) {
    const auto at = static_cast<std::size_t>(row * kCols + to.left);
    std::copy(in, in + w, &cells_[at]);
    std::memcpy(&background_[at], ground, w);
  }
}

int Screen::save_region(const Rectangle& r) {
  // A freed slot is reused with its storage.
  for (std::size_t i = 0; i < saved_.size(); ++i) {
    if (!saved_[i].used) {
      capture(r, saved_[i]);
      // Handles are the slot index plus one, so 0 is never valid.
      return static_cast<int>(i) + 1;
    }
  }
  saved_.emplace_back();
  capture(r, saved_.back());
  return static_cast<int>(saved_.size());
}

Screen::Saved& Screen::slot(int handle) {
  // The range is tested first, so that used is read only from a slot that exists. A released
  // handle fails here until its slot is taken again; then the old number names the new region.
  if (handle < 1 || handle > static_cast<int>(saved_.size()) ||
      !saved_[static_cast<std::size_t>(handle - 1)].used)
    internal_error(errtext::kHandle);
  return saved_[static_cast<std::size_t>(handle - 1)];
}

void Screen::restore_region(int handle) {
  Saved& s = slot(handle);
  put(s, s.rect);
  s.used = false;
}

// The slot is released after the copy, so a handle works once; the area the region came from is
// not redrawn.
void Screen::move_region(int handle, const Rectangle& to) {
  Saved& s = slot(handle);
  put(s, to);
  s.used = false;
}

void Screen::push_region(const Rectangle& r) {
  stack_.emplace_back();
  capture(r, stack_.back());
}

void Screen::pop_region() {
  if (stack_.empty()) internal_error(errtext::kEmptyStack);
  put(stack_.back(), stack_.back().rect);
  stack_.pop_back();
}

std::string Screen::row_text(int row) const {
  std::string s;
  // In a const method this is the at() that leaves the background flags alone.
  for (int col = 0; col < kCols; ++col) s += static_cast<char>(at(row, col).character);
  return s;
}

std::string Screen::row_attributes(int row) const {
  static const char* hex = "0123456789ABCDEF";
  std::string s;
  for (int col = 0; col < kCols; ++col) {
    s += hex[at(row, col).attribute >> 4];
    s += hex[at(row, col).attribute & 15];
  }
  return s;
}

}  // namespace qm
