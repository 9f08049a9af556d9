// How the PC's attribute bytes look on a terminal: the 16 PC colours
// (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light
// grey, 8 to 15 bright) as terminal colour numbers, and the monochrome
// rendering (reverse, bold, underline, blink) where what differs in colour
// still differs.
#pragma once

#include <cstdint>

namespace qm {

enum class ColourDepth {
  Monochrome,  // no colours, or NO_COLOR set
  Ansi8,       // 8 ANSI colours: bright foregrounds shown bold
  Ansi16,      // 16 ANSI colours
  Indexed256,  // xterm 256-colour palette: the PC palette's own shades
  Direct,      // 24-bit colour numbers 0xRRGGBB
};

// `colours` is the terminal's colour count; `no_colour` the NO_COLOR wish.
ColourDepth colour_depth(int colours, bool no_colour);

// The terminal colour number of PC colour 0-15 (Ansi8 folds 8-15 to 0-7).
int terminal_colour(int pc, ColourDepth depth);

// One cell's look: PC colours (already folded where the depth has fewer)
// and the text attributes.
struct CellLook {
  bool colour = true;  // foreground and background hold colours
  uint8_t foreground = 7, background = 0;
  bool bold = false, blink = false, reverse = false, underline = false;
};
// `bold_brightens`: the terminal shows bold as a bright foreground, also
// under reverse video, where the bright colour becomes the background (the
// Linux console): a cell in reverse goes without bold there, black on grey
// rather than dark grey on light grey.
CellLook cell_look(uint8_t attribute, ColourDepth depth, bool bold_brightens = false);

// The monochrome look of `attribute` with its reverse video turned over
// (turned_attribute), bold dropped where it goes with reverse as above.
CellLook turned_look(uint8_t attribute, bool bold_brightens = false);

// Whether the terminal of this terminfo name shows bold as a bright
// foreground under reverse video too: the Linux console's entries.
bool bold_brightens(const char* term);

// The standard and enhanced attributes in use (a menu and its bar, the
// other days and today, a box and its field) must look different. Where a
// monochrome terminal shows them alike, the attribute whose reverse video
// is turned over so that the enhanced one stands out in reverse: the
// enhanced one, or the standard one when both are in reverse already; -1
// where they look different anyway, are the same attribute, or the
// terminal has colours.
int turned_attribute(uint8_t standard, uint8_t enhanced, ColourDepth depth,
                     bool bold_brightens = false);

}  // namespace qm
