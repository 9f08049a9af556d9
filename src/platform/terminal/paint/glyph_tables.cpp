/*
 * Builds the lookup tables that turn a cell's character into terminal bytes and its attribute into
 * a packed look, so that painting a cell needs no conversion. paint_tables copies a table made at
 * build time for UTF-8 with 16 colours or more, and otherwise fills one from cell_look and the
 * terminal's line-drawing set. turn_reverse later changes a single look entry in such a table,
 * while border_look packs its look without one.
 */
#include "platform/terminal/paint/glyph_tables.h"

#include <algorithm>
#include <string>

#include "platform/terminal/paint/code_page_glyphs.h"
#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace qm {

namespace {

// The terminal's own character for each letter of the VT100 line-drawing
// set it has (from acsc), 0: not there.
std::array<char, 128> line_drawing_set(const TerminalCapabilities& terminal) {
  std::array<char, 128> set{};
  // Without smacs the set cannot be entered, so it stays empty and the ASCII fallbacks are used.
  if (!terminal.has(TerminalString::Smacs)) return set;
  const std::string acsc = terminal.text(TerminalString::Acsc);
  // acsc is a list of pairs, letter then terminal character: "qx" gives set['q'] = 'x'. An odd
  // last byte is ignored.
  for (std::size_t k = 0; k + 1 < acsc.size(); k += 2) {
    const auto letter = static_cast<unsigned char>(acsc[k]);
    if (letter < 128) set[letter] = acsc[k + 1];
  }
  return set;
}

uint16_t look_for(const CellLook& l) {
  uint16_t v = kLookPlain;
  // Without colours bits 0-7 stay 0, so monochrome looks compare equal whenever their attributes
  // do.
  if (l.colour)
    v = static_cast<uint16_t>(kLookColour | (l.foreground & 15) | ((l.background & 15) << 4));
  if (l.bold) v |= kLookBold;
  if (l.blink) v |= kLookBlink;
  if (l.reverse) v |= kLookReverse;
  if (l.underline) v |= kLookUnderline;
  return v;
}

// The tables of the common case, a UTF-8 terminal with 16 colours or more,
// made when the program is built: every glyph in UTF-8 (all of the code
// page is below U+10000), every attribute its colours and blink.
constexpr PaintTables utf8_colour_tables() {
  PaintTables t{};
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    const char32_t cp = cp437_unicode(byte);
    auto& glyph = t.glyph[byte];
    if (cp < 0x80) {
      glyph[0] = static_cast<char>(cp);
      t.glyph_length[byte] = 1;
    } else if (cp < 0x800) {
      glyph[0] = static_cast<char>(0xC0 | (cp >> 6));
      glyph[1] = static_cast<char>(0x80 | (cp & 0x3F));
      t.glyph_length[byte] = 2;
    } else {
      // U+2500, for example, becomes E2 94 80.
      glyph[0] = static_cast<char>(0xE0 | (cp >> 12));
      glyph[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      glyph[2] = static_cast<char>(0x80 | (cp & 0x3F));
      t.glyph_length[byte] = 3;
    }
    // Colour bits 0-6 already lie where a look holds them; bit 7 means blink, not a bright
    // background. Attribute 0x9F gives 0x51F: white on blue, blinking.
    t.look[byte] = static_cast<uint16_t>(kLookColour | (b & 0x0F) | (b & 0x70) |
                                         ((b & 0x80) != 0 ? kLookBlink : 0));
  }
  return t;
}
constexpr PaintTables kUtf8ColourTables = utf8_colour_tables();

}  // namespace

PaintTables paint_tables(const TerminalCapabilities& terminal, bool utf8, ColourDepth depth,
                         bool bold_brightens) {
  // One table serves all three depths because a look holds PC colour numbers; terminal_colour
  // converts them when the colour strings are made.
  if (utf8 && (depth == ColourDepth::Ansi16 || depth == ColourDepth::Indexed256 ||
               depth == ColourDepth::Direct)) {
    PaintTables t = kUtf8ColourTables;
    t.bold_brightens = bold_brightens;
    return t;
  }
  PaintTables t;
  t.bold_brightens = bold_brightens;
  const std::array<char, 128> set = utf8 ? std::array<char, 128>{} : line_drawing_set(terminal);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    char* glyph = t.glyph[byte].data();
    int length = 1;
    // Every glyph of the code page is one cell wide.
    if (utf8) {
      std::string bytes;
      append_utf8(bytes, cp437_unicode(byte));
      std::copy(bytes.begin(), bytes.end(), glyph);
      length = static_cast<int>(bytes.size());
    } else if (const Cp437Fallback fallback = cp437_fallback(byte);
               fallback.line_drawing && set[static_cast<unsigned char>(fallback.line_drawing)]) {
      glyph[0] = set[static_cast<unsigned char>(fallback.line_drawing)];
      // look_of reads this flag to switch the set on; without it the terminal would show the bare
      // character.
      t.line_drawing[byte] = true;
    } else {
      glyph[0] = fallback.ascii;
    }
    t.glyph_length[byte] = static_cast<uint8_t>(length);
    t.look[byte] = look_for(cell_look(byte, depth, bold_brightens));
  }
  return t;
}

void turn_reverse(PaintTables& t, int attribute) {
  if (attribute < 0 || attribute >= 256) return;
  const auto a = static_cast<uint8_t>(attribute);
  // Made with the same bold_brightens as the table, so the comparison tells which state the entry
  // is in: one call turns it over, a second restores it.
  const uint16_t plain = look_for(cell_look(a, ColourDepth::Monochrome, t.bold_brightens));
  t.look[a] = t.look[a] == plain ? look_for(turned_look(a, t.bold_brightens)) : plain;
}

uint16_t border_look(uint8_t border, ColourDepth depth) {
  if (depth == ColourDepth::Monochrome) return kLookPlain;
  const int b = depth == ColourDepth::Ansi8 ? (border & 7) : (border & 15);
  // Foreground and background are the same, so no glyph shows in the border. Border 12 gives 0x1CC
  // with 16 colours and 0x144 with 8.
  return static_cast<uint16_t>(kLookColour | b | (b << 4));
}

}  // namespace qm
