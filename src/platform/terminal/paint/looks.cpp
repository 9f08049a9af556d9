#include "platform/terminal/paint/looks.h"

#include "platform/terminal/paint/look_bits.h"
#include "platform/terminal/paint/paint_sequences.h"

namespace qm {

namespace {

// The sequences of one change of look, with adjacent SGR sequences joined
// into one (their parameters in order, an empty list as 0), built piece by
// piece: `open` says the output ends in the parameters of a joined SGR.
struct Joined {
  std::string& out;
  bool open = false;

  void add(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\033' && i + 1 < s.size() && s[i + 1] == '[') {
        std::size_t j = i + 2;
        while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) ++j;
        if (j < s.size() && s[j] == 'm') {
          out += open ? ";" : "\033[";
          if (j == i + 2) out += '0';
          else out.append(s, i + 2, j - i - 2);
          open = true;
          i = j + 1;
          continue;
        }
      }
      end();
      out += s[i++];
    }
  }
  void end() {
    if (open) out += 'm';
    open = false;
  }
};

// The bytes that change the look from `was` to `look`; `stateful` is
// set where a string among them was made anew (it keeps state).
void change_look(Painter& p, int was, uint16_t look, std::string& out, bool& stateful) {
  const PaintSequences& sequences = *p.sequences;
  const bool colour = (look & kLookColour) != 0;
  constexpr int kSgrBits = kLookAttributes | kLookColour;
  Joined seq{out};
  std::string made;
  const auto add = [&](const std::string& s) {
    if (&s == &made) stateful = true;
    seq.add(s);
  };
  const auto add_foreground = [&] { add(foreground(sequences, look & 15, p.variables, made)); };
  const auto add_background = [&] {
    add(background(sequences, (look >> 4) & 15, p.variables, made));
  };
  if (was < 0 || ((was ^ look) & kLookAttributes) || ((was & kLookColour) && !colour)) {
    add(attributes(sequences, (look >> 9) & 31, p.variables, made));
    if (colour) {
      add_foreground();
      add_background();
    }
  } else {
    if ((was ^ look) & kLookLineDrawing)
      seq.add((look & kLookLineDrawing) ? sequences.smacs : sequences.rmacs);
    if (colour) {
      const bool fresh = ((was ^ look) & kSgrBits) != 0;
      if (fresh || ((was ^ look) & 0x0F)) add_foreground();
      if (fresh || ((was ^ look) & 0xF0)) add_background();
    }
  }
  seq.end();
}

}  // namespace

void paint_look(Painter& p, uint16_t look) {
  const PaintSequences& sequences = *p.sequences;
  if (look & kLookColour) look = static_cast<uint16_t>(look & ~sequences.ncv);
  if (p.look == look) return;
  LookChange* known = nullptr;
  if (p.look_changes != nullptr) {
    const uint32_t key = static_cast<uint32_t>(p.look + 1) << 16 | look;
    known = &p.look_changes->slots[(key * 2654435761u) >> 26];
    if (known->from == p.look && known->to == look) {
      p.out += known->bytes;
      p.look = look;
      return;
    }
  }
  bool stateful = false;
  if (known == nullptr) {
    change_look(p, p.look, look, p.out, stateful);
  } else {
    known->bytes.clear();
    change_look(p, p.look, look, known->bytes, stateful);
    p.out += known->bytes;
    known->from = stateful ? -2 : p.look;
    known->to = look;
  }
  p.look = look;
}
}  // namespace qm
