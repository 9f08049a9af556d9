/*
 * Switches a painter from its current look to another by appending the needed escape sequences to
 * its output. The bytes for each pair of looks, with SGR sequences joined, stay in a 32-slot table
 * in the capabilities until another pair takes the slot.
 */
#include "platform/terminal/termlooks.h"

#include "platform/terminal/termlookbits.h"
#include "platform/terminal/termpaintcaps.h"

namespace qm {

namespace {

// The sequences of one change of look, with adjacent SGR sequences joined
// into one (their parameters in order, an empty list as 0).
void appendjoined(std::string& out, const std::string& s) {
  bool open = false;  // `out` ends in the parameters of a joined SGR
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\033' && i + 1 < s.size() && s[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) ++j;
      if (j < s.size() && s[j] == 'm') {
        // The closing m is held back, so \033[1m\033[31m comes out as \033[1;31m.
        out += open ? ";" : "\033[";
        if (j == i + 2) out += '0';
        else out.append(s, i + 2, j - i - 2);
        open = true;
        i = j + 1;
        continue;
      }
    }
    // Any other byte ends the run, so the pending m must go out first.
    if (open) out += 'm';
    open = false;
    out += s[i++];
  }
  if (open) out += 'm';
}
}  // namespace

void paintlook(Painter& p, uint16_t look) {
  const PaintCaps& caps = *p.caps;
  // Done before the comparison, so looks differing only in dropped bits count as equal.
  if (look & kLookColour) look = static_cast<uint16_t>(look & ~caps.ncv);
  if (p.look == look) return;
  LookChange& known = caps.lookchanges[(static_cast<unsigned>(p.look + 1) * 40503u ^ look) & 31u];
  if (known.from == p.look && known.to == look) {
    p.out += known.bytes;
    p.look = look;
    return;
  }
  const bool colour = (look & kLookColour) != 0;
  const int was = p.look;
  constexpr int kSgrBits = kLookAttrs | kLookColour;
  std::string seq;
  // Attributes are set as a whole, line drawing included, so colours must follow again.
  if (was < 0 || ((was ^ look) & kLookAttrs) || ((was & kLookColour) && !colour)) {
    seq += attributes(caps, (look >> 9) & 31);
    if (colour) {
      seq += foreground(caps, look & 15);
      seq += background(caps, (look >> 4) & 15);
    }
  } else {
    if ((was ^ look) & kLookLineDrawing) seq += (look & kLookLineDrawing) ? caps.smacs : caps.rmacs;
    if (colour) {
      // Coming from no colour, equal colour bits prove nothing: colour 0 must still be sent.
      const bool fresh = ((was ^ look) & kSgrBits) != 0;
      if (fresh || ((was ^ look) & 0x0F)) seq += foreground(caps, look & 15);
      if (fresh || ((was ^ look) & 0xF0)) seq += background(caps, (look >> 4) & 15);
    }
  }
  known.from = was;
  known.to = look;
  known.bytes.clear();
  appendjoined(known.bytes, seq);
  p.out += known.bytes;
  p.look = look;
}
}  // namespace qm
