#include "platform/terminal/paint/colours.h"

#include <cstring>

namespace qm {

namespace {

// PC colour order to ANSI order: blue and red, cyan and brown trade places.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC palette on the xterm 256-colour cube and grey ramp: 0xAA is
// nearest 0xAF and 0x55 nearest 0x5F, so brown is 130 (0xAF5F00), not yellow.
constexpr int k256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

constexpr int kRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                          0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                          0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Brightness of a PC colour, 0.299 R + 0.587 G + 0.114 B, in thousandths.
int luminance(int pc) {
  const int rgb = kRgb[pc & 15];
  return 299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF);
}

}  // namespace

ColourDepth colour_depth(int colours, bool no_colour) {
  if (no_colour || colours < 8) return ColourDepth::Monochrome;
  if (colours >= 0x1000000) return ColourDepth::Direct;
  if (colours >= 256) return ColourDepth::Indexed256;
  if (colours >= 16) return ColourDepth::Ansi16;
  return ColourDepth::Ansi8;
}

int terminal_colour(int pc, ColourDepth depth) {
  pc &= 15;
  switch (depth) {
    case ColourDepth::Direct: return kRgb[pc];
    case ColourDepth::Indexed256: return k256[pc];
    case ColourDepth::Ansi16: return kAnsi[pc & 7] + (pc & 8);
    default: return kAnsi[pc & 7];
  }
}

CellLook cell_look(uint8_t attribute, ColourDepth depth, bool bold_brightens) {
  CellLook look;
  look.blink = (attribute & 0x80) != 0;
  if (depth == ColourDepth::Monochrome) {
    // What differs in colour still differs: reverse video where the
    // background is brighter than the foreground, bold for the light
    // foregrounds, underline for blue on black as a monochrome adapter.
    const int foreground = attribute & 0x0F, background = (attribute >> 4) & 0x07;
    look.colour = false;
    look.reverse = luminance(background) > luminance(foreground);
    look.underline = (attribute & 0x77) == 0x01;
    look.bold = (foreground & 8) != 0 && !(bold_brightens && look.reverse);
    return look;
  }
  look.foreground = attribute & 0x0F;
  look.background = (attribute >> 4) & 0x07;
  if (depth == ColourDepth::Ansi8 && (look.foreground & 8)) {
    look.foreground &= 7;
    look.bold = true;
  }
  return look;
}

CellLook turned_look(uint8_t attribute, bool bold_brightens) {
  CellLook look = cell_look(attribute, ColourDepth::Monochrome);
  look.reverse = !look.reverse;
  look.bold = look.bold && !(bold_brightens && look.reverse);
  return look;
}

bool bold_brightens(const char* term) {
  return term != nullptr && std::strncmp(term, "linux", 5) == 0;
}

int turned_attribute(uint8_t standard, uint8_t enhanced, ColourDepth depth, bool bold_brightens) {
  if (depth != ColourDepth::Monochrome || standard == enhanced) return -1;
  const CellLook s = cell_look(standard, depth, bold_brightens),
                 e = cell_look(enhanced, depth, bold_brightens);
  if (s.bold != e.bold || s.blink != e.blink || s.reverse != e.reverse ||
      s.underline != e.underline)
    return -1;
  return e.reverse ? standard : enhanced;
}

}  // namespace qm
