#include "platform/terminal/paint/code_page_glyphs.h"

namespace qm {

namespace {

// ASCII stand-ins for 0x00-0x1F and 0x7F-0xFF.
constexpr char kLowAscii[] = " oo*****oooo+***><|!PS_|^v><L-^v";
constexpr char kHighAscii[] =
    "^"
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUc#YPf"   // 0x90
    "aiounNao?--%%!<>"   // 0xA0
    "###|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "aBGpSsutFOOd8fen"   // 0xE0
    "=+><||/=o..vn2# ";  // 0xF0

// Line-drawing set letters for the box pieces 0xB3-0xDA: singles and
// doubles alike, since the set has single lines only.
constexpr char kBoxLetters[] =
    "xuuukkuxkjjjk"     // 0xB3-0xBF
    "mvwtqnttmlvwtqnv"  // 0xC0-0xCF
    "vwwmmllnnjl";      // 0xD0-0xDA

char line_drawing(uint8_t b) {
  if (b >= 0xB3 && b <= 0xDA) return kBoxLetters[b - 0xB3];
  switch (b) {
    case 0x04: return '`';  // diamond
    case 0x07:
    case 0xF9:
    case 0xFA: return '~';  // bullets
    case 0x10:
    case 0x1A: return '+';  // right arrows
    case 0x11:
    case 0x1B: return ',';  // left arrows
    case 0x18:
    case 0x1E: return '-';  // up arrows
    case 0x19:
    case 0x1F: return '.';  // down arrows
    case 0x9C: return '}';  // pound sign
    case 0xB0:
    case 0xB1:
    case 0xB2: return 'a';  // shades
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
    case 0xFE: return '0';  // blocks
    case 0xE3: return '{';  // pi
    case 0xF1: return 'g';  // plus-minus
    case 0xF2: return 'z';  // greater or equal
    case 0xF3: return 'y';  // less or equal
    case 0xF8: return 'f';  // degree
    default: return 0;
  }
}

}  // namespace

Cp437Fallback cp437_fallback(uint8_t byte) {
  char ascii;
  if (byte < 0x20) ascii = kLowAscii[byte];
  else if (byte < 0x7F) ascii = static_cast<char>(byte);
  else ascii = kHighAscii[byte - 0x7F];
  return {ascii, line_drawing(byte)};
}

}  // namespace qm
