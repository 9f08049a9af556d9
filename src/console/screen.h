// The 80 x 25 text screen model: a code-page-437 character and an attribute
// byte per cell, the standard and enhanced attributes, the border colour,
// the cursor and the saved regions. Every screen service works on this model;
// a platform only presents it. Each cell also knows whether it shows only
// the background (the body's pattern, or a cleared screen, shadowed or not),
// so that a platform short of a row knows which row loses nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

constexpr int kRows = 25;
constexpr int kCols = 80;

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// Whether n cells are the same as n others, compared as bytes: a cell has
// no padding, so that is the comparison above, at memory speed.
static_assert(sizeof(Cell) == 2);
inline bool same_cells(const Cell* a, const Cell* b, std::size_t n) {
  return std::memcmp(a, b, n * sizeof(Cell)) == 0;
}

struct Rectangle {
  int top = 0, left = 0, bottom = 0, right = 0;
  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
};

// Shadow sides of a box.
enum Shadow : int { kShadowTop = 1, kShadowRight = 2, kShadowBottom = 4, kShadowLeft = 8 };

// The whole screen as a region.
inline constexpr Rectangle kWholeScreen{0, 0, kRows - 1, kCols - 1};

// Frames for Screen::box.
inline constexpr char kSingleFrame[] = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";
inline constexpr char kDoubleFrame[] = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";
// Solid blocks: the fatal-error box and the "panel" menu style.
inline constexpr char kPanelFrame[] = "\xDB\xDF\xDB\xDB\xDB\xDC\xDB\xDB";

class Screen {
 public:
  Screen();

  // Cells. Reading or writing outside the screen is an internal error.
  const Cell& at(int row, int col) const;
  Cell& at(int row, int col);
  // All of them, row after row.
  const std::array<Cell, kRows * kCols>& cells() const { return cells_; }
  // Whether a cell shows only the background (1) or not (0): 1 after
  // clear() and mark_background(); anything written or drawn over a cell
  // makes it 0, a shadow cast on it does not, and saved regions keep what
  // they held. Row after row, as cells().
  const std::array<uint8_t, kRows * kCols>& background() const { return background_; }
  void mark_background(const Rectangle& r);

  // Current attributes and border.
  uint8_t standard = 0x07;
  uint8_t enhanced = 0x70;
  uint8_t border = 0x00;
  void exchange_attributes() { std::swap(standard, enhanced); }
  // Output through the BIOS or straight to video memory: same result.
  bool dos_video = false;

  // Cursor.
  int cursor_row = 0, cursor_column = 0;
  bool cursor_visible = true;
  int cursor_start = 6, cursor_end = 7;  // scan lines of the cursor shape
  void position(int row, int col);
  void cursor_on(bool colour);  // underline: 6-7 colour, 12-13 mono
  void cursor_off();

  // All 2000 cells blank in the standard attribute, cursor to 0,0.
  void clear();
  // Scrolls the rectangle up (n > 0) or down (n < 0) by |n| lines; n 0
  // clears it. New lines are blank in `attribute`.
  void scroll(const Rectangle& r, int n, uint8_t attribute);
  void scroll_up(const Rectangle& r, int n, uint8_t attribute) { scroll(r, n, attribute); }
  void scroll_down(const Rectangle& r, int n, uint8_t attribute) { scroll(r, -n, attribute); }

  // Writes at the cursor in the standard attribute and moves the cursor.
  // Code 7 rings the bell (counted in `bells`), CR and LF move the cursor,
  // every other code is a glyph. Text past the last cell is dropped.
  void write(std::string_view text);
  // The same, cut or padded with blanks to `width`.
  void write(const std::string& text, int width);
  void write_at(int row, int col, const std::string& text) {
    position(row, col);
    write(text);
  }
  // A whole number right-aligned in `width` columns (never cut).
  void write_number(long value, int width);

  // Attributes changed on `count` cells from row, col; characters kept.
  void recolour(int row, int col, uint8_t attribute, int count);

  // Draws a box over `r`, which includes the shadow: the frame stands one
  // cell inside on each shadow side. `frame` holds 8 characters: top-left,
  // top, top-right, right, bottom-right, bottom, bottom-left, left. An empty
  // fill leaves the inside untouched; otherwise the fill pattern is repeated.
  // Shadow cells keep their characters and get attribute AND 0x07.
  void box(const Rectangle& r, const std::string& frame, const std::string& fill,
           uint8_t frame_attribute, uint8_t fill_attribute, int shadow_sides);

  // Saved regions: handles freed when restored or moved.
  int save_region(const Rectangle& r);
  void restore_region(int handle);
  void move_region(int handle, const Rectangle& to);
  // Frees a saved region without putting it back.
  void free_region(int handle) { slot(handle).used = false; }
  void push_region(const Rectangle& r);
  void pop_region();
  std::size_t stack_depth() const { return stack_.size(); }
  // Forgets the regions pushed after the stack had `depth` of them.
  void drop_regions(std::size_t depth) {
    if (stack_.size() > depth) stack_.resize(depth);
  }

  // Bells rung by code 7 since the platform last took them.
  int bells = 0;

  // One row as text (the code-page bytes) and as attributes; for tests.
  std::string row_text(int row) const;
  std::string row_attributes(int row) const;  // two hex digits per cell

 private:
  struct Saved {
    Rectangle rect;
    std::vector<Cell> cells;
    std::vector<uint8_t> background;
    bool used = false;
  };
  static void check_rectangle(const Rectangle& r);
  void capture(const Rectangle& r, Saved& s) const;
  Saved& slot(int handle);  // a saved region in use, or an internal error
  // Unchecked cell access for loops that checked their rectangle.
  Cell& cell(int row, int col) { return cells_[static_cast<std::size_t>(row * kCols + col)]; }
  // `n` cells from row, col written over: no longer only the background.
  void covered(int row, int col, int n) {
    std::memset(&background_[static_cast<std::size_t>(row * kCols + col)], 0,
                static_cast<std::size_t>(n));
  }
  void put(const Saved& s, const Rectangle& to);
  // The steps of box. The rectangles and characters come by value: the
  // cells' bytes may alias anything, so a value read through a reference
  // would be read again for every cell.
  void shade(Rectangle r, Rectangle f, int shadow_sides);
  void frame_edge(Rectangle f, int row, std::array<uint8_t, 3> characters, uint8_t attribute);
  void frame_sides(Rectangle f, uint8_t left, uint8_t right, uint8_t attribute);
  void fill_inside(Rectangle f, const std::string& fill, uint8_t attribute);

  std::array<Cell, kRows * kCols> cells_;
  std::array<uint8_t, kRows * kCols> background_;
  std::vector<Saved> saved_;
  std::vector<Saved> stack_;
};

}  // namespace qm
