// The two help pages and the version box.
#include "menuscreen/fixed_screens.h"

#include <string>

#include "config/colours.h"
#include "core/shell.h"

namespace qm {

namespace {

// Code page 437: the double-line frame and the arrows.
std::string rule(int n) { return std::string(static_cast<std::size_t>(n), '\xCD'); }

// One piece of a page: the cell where its first character goes and the text in code page 437
// bytes. Pieces may share a row, as the two boxes of the second page do.
struct Placed {
  int row, col;
  std::string text;
};

// The pages are made when first shown, not at every start.

// Keys and hot keys, a 51-column box at column 15.
const auto& page_one() {
  // Every piece is 51 characters wide, corners included; in the bottom edge that is 1 + 9 + 29 +
  // 11 + 1, so a longer caption needs shorter rules. A hex escape swallows any hex digit that
  // follows it, so a blank or the end of the literal must come right after each one.
  static const Placed page[] = {
      {1, 15, "\xC9" + rule(49) + "\xBB"},
      {2, 15, "\xBA    Scroll Menu:                                 \xBA"},
      {3, 15, "\xBA      \x18\x19 PgDn PgUp or Mouse                      \xBA"},
      {4, 15, "\xBA                                                 \xBA"},
      {5, 15, "\xBA    Choose Item:                                 \xBA"},
      {6, 15, "\xBA      \x1A or <ENTER> or Left Mouse Button          \xBA"},
      {7, 15, "\xBA                                                 \xBA"},
      {8, 15, "\xBA    Go Back To Previous Menu:                    \xBA"},
      {9, 15, "\xBA      \x1B or <ESC> or Right Mouse Button           \xBA"},
      {10, 15, "\xBA                                                 \xBA"},
      {11, 15, "\xBA    ALT-B - Blank Screen                         \xBA"},
      {12, 15, "\xBA    ALT-C - Calendar                             \xBA"},
      {13, 15, "\xBA    ALT-D - Set DOS Date And Time                \xBA"},
      {14, 15, "\xBA    ALT-E - Edit Menu or Config File             \xBA"},
      {15, 15, "\xBA    ALT-H - This Help Screen                     \xBA"},
      {16, 15, "\xBA    ALT-J - Calculator                           \xBA"},
      {17, 15, "\xBA    ALT-Q - Leave Immediately                    \xBA"},
      {18, 15, "\xBA    ALT-V - Show Version Of Quillmoor            \xBA"},
      {19, 15, "\xBA                                                 \xBA"},
      {20, 15, "\xC8" + rule(9) + "< Press Any Key To Continue >" + rule(11) + "\xBC"},
  };
  // The deduced return type is a reference to the array with its length, which lets write_page
  // count the pieces. The array has to be static to outlive the call.
  return page;
}

// The menu file's statements (left) and a sample menu file (right), two
// boxes with the menu screen showing between them.
const auto& page_two() {
  // The left box is 36 wide and fills columns 2 to 37, the right one is 34 wide and fills 45 to
  // 78. The left box comes first in the list, so the cursor ends up on its title and not on that
  // of the right box.
  static const Placed page[] = {
      {1, 2, "\xC9\xCD< Menu Elements >" + rule(16) + "\xBB"},
      {2, 2, "\xBA                                  \xBA"},
      {3, 2, "\xBA MB - Menu Begin With Row/Column  \xBA"},
      {4, 2, "\xBA O  - Option on Menu              \xBA"},
      {5, 2, "\xBA P  - Password Protect Option     \xBA"},
      {6, 2, "\xBA MS - Message at Bottom of Screen \xBA"},
      {7, 2, "\xBA L  - Load Another Menu           \xBA"},
      {8, 2, "\xBA B  - Batch File Command          \xBA"},
      {9, 2, "\xBA C  - Comment in Menu File        \xBA"},
      {10, 2, "\xBA ME - Menu End                    \xBA"},
      {11, 2, "\xBA                                  \xBA"},
      {12, 2, "\xC8" + rule(34) + "\xBC"},
      {1, 45, "\xC9\xCD\xCD< Menu Structure >" + rule(12) + "\xBB"},
      {2, 45, "\xBA                                \xBA"},
      {3, 45, "\xBA   MB 10 20                     \xBA"},
      {4, 45, "\xBA     O Work Menu                \xBA"},
      {5, 45, "\xBA       MS This Is Work          \xBA"},
      {6, 45, "\xBA       P Password               \xBA"},
      {7, 45, "\xBA       MB 12 30                 \xBA"},
      {8, 45, "\xBA         O Lotus                \xBA"},
      {9, 45, "\xBA           B cd \\123            \xBA"},
      {10, 45, "\xBA           B 123                \xBA"},
      {11, 45, "\xBA         O Word Perfect         \xBA"},
      {12, 45, "\xBA           P TUBA               \xBA"},
      {13, 45, "\xBA           B cd \\word           \xBA"},
      {14, 45, "\xBA           B word               \xBA"},
      {15, 45, "\xBA        ME                      \xBA"},
      {16, 45, "\xBA     O Tetris                   \xBA"},
      {17, 45, "\xBA       B tetris                 \xBA"},
      {18, 45, "\xBA     O Flight Simulator         \xBA"},
      {19, 45, "\xBA       B call fs4.bat           \xBA"},
      {20, 45, "\xBA  ME                            \xBA"},
      {21, 45, "\xC8\xCD< Press Any Key To Continue >\xCD\xCD\xBC"},
  };
  return page;
}

// An array, not a pointer, so that sizeof gives the length of the text plus its closing zero.
constexpr char kVersionText[] = "Quillmoor - Version 1.02a";

// Writes the page and leaves the cursor on its first words, for a screen
// reader that reads the line under the cursor.
template <std::size_t N>
void write_page(Screen& screen, const Placed (&page)[N]) {
  for (const Placed& p : page) screen.write_at(p.row, p.col, p.text);
  // A second pass, because writing the later pieces could move the cursor again. On the first page
  // the top edge has no words, so the cursor goes to "Scroll" at row 2, column 15 + 5 = 20.
  for (const Placed& p : page) {
    const int at = first_words(p.text);
    if (at < 0) continue;
    screen.position(p.row, p.col + at);
    return;
  }
}

}  // namespace

int first_words(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Plain ASCII ranges, so that frame and arrow bytes are passed over whether char is signed or
    // not, and whatever the locale.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      return static_cast<int>(i);
  }
  return -1;
}

// Shows the two pages one after the other over the same saved screen. The second page does not
// cover all of the first, so the screen has to be put back between them.
void helpscreens(Shell& shell) {
  Console& console = shell.console;
  Screen& screen = console.screen;
  const Rectangle& whole = kWholeScreen;
  // Kept because both pages are written with another standard attribute; it is put back before the
  // last restore.
  const uint8_t standard = screen.standard;
  screen.standard = 0x5F;
  int handle = screen.save_region(whole);

  write_page(screen, page_one());
  console.wait_key_for(60);
  // Restoring frees the copy; the screen now holds what it held, so saving
  // it again keeps the same copy for the second page.
  screen.restore_region(handle);
  handle = screen.save_region(whole);

  write_page(screen, page_two());
  console.wait_key_for(180);
  screen.standard = standard;
  screen.restore_region(handle);
}

// Shows the version in a small box in the middle of the screen, saving only the cells of that box.
void versionscreen(Shell& shell) {
  Console& console = shell.console;
  Screen& screen = console.screen;
  const int length = static_cast<int>(sizeof kVersionText - 1);
  // With the 25 characters of the present text, left is 40 - 12 - 4 = 24: the box runs from column
  // 24 to 53 and the text from 26 to 50. A longer text widens the box by itself.
  const int left = 40 - length / 2 - 4;
  const Rectangle area{8, left, 13, left + length + 4};
  const int handle = screen.save_region(area);
  screen.box(area, kSingleFrame, " ", 0x71, 0x71, kShadowRight | kShadowBottom);
  screen.standard = 0x71;
  screen.write_at(10, left + 2, kVersionText);
  screen.position(10, left + 2);
  console.wait_key_for(3);
  // The standard attribute becomes the menu colour from the settings, whatever it was on entry;
  // the menu box drawn by navigation uses the same one.
  screen.standard = colour_attribute(shell.settings.menucolor);
  screen.restore_region(handle);
}

}  // namespace qm
