#include "platform/terminal/input/key_decoder.h"

#include "console/console.h"
#include "platform/terminal/input/sequence_keys.h"
#include "text/utf8.h"

namespace qm {

namespace {

InputEvent key_event(uint16_t code) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = code;
  return e;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_parameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(char c) { return c >= 0x40 && c <= 0x7E; }

// The second byte of the 7-bit introducers of control strings that are no
// keys of the shell: SOS, OSC, PM, APC. They begin a string whatever the
// timing. DCS (ESC P) is Alt-P too when nothing follows in time.
bool is_string_introducer(char c) { return c == 'X' || c == ']' || c == '^' || c == '_'; }

// The 8-bit forms (C1 controls) of the string introducers, of the string
// terminator and of CSI.
bool is_string_introducer8(unsigned b) {
  return b == 0x90 || b == 0x98 || b == 0x9D || b == 0x9E || b == 0x9F;
}
constexpr unsigned char kStringTerminator8 = 0x9C, kControlSequence8 = 0x9B;

// A parameter within the digit cap fits in 64 bits; the key tables want an
// int, and any value this large means nothing to them.
int bounded(int64_t v) { return v > 1000000 ? 1000000 : static_cast<int>(v); }

}  // namespace

// The numbers of a CSI sequence: at most kMaxParams, each kMaxDigits digits.
struct KeyDecoder::Parameters {
  int64_t p[kMaxParams] = {};
  std::size_t count = 0;
  int operator[](std::size_t i) const { return i < count ? bounded(p[i]) : 0; }
};

void KeyDecoder::feed(const char* bytes, std::size_t n) {
  buffer_.erase(0, position_);
  position_ = 0;
  buffer_.append(bytes, n);
  expired_ = false;
}

// What waits when the delay has passed without the rest: a lone ESC is
// Esc; ESC and a letter is Alt and the letter (ESC O: Alt-O; ESC P: Alt-P),
// else Esc and the byte on its own; a longer fragment of a sequence, an
// 8-bit CSI however short, or the start of a UTF-8 character, is dropped.
KeyDecoder::Step KeyDecoder::timed_out(InputEvent& e, std::size_t& used) const {
  const std::size_t n = size();
  if (at(0) != 0x1B || n > 2 || eight_bit_csi_) {
    used = n;
    return Step::Skip;
  }
  const bool letter = n == 2 && is_letter(at(1));
  used = letter ? 2 : 1;
  e = key_event(letter ? key::alt_letter(at(1)) : key::kEsc);
  return Step::Event;
}

InputEvent KeyDecoder::next() {
  for (;;) {
    if (skipping_ != Skipping::None && !skip_over_long()) {
      if (!expired_) return {};
      // The quiet spell passed on what may have begun ST or a character:
      // it goes with the string.
      position_ = buffer_.size();
      skipping_ = Skipping::None;
    }
    if (position_ >= buffer_.size()) break;
    InputEvent e;
    std::size_t used = 1;
    const unsigned char b = static_cast<unsigned char>(at(0));
    Step s = Step::Skip;
    if (b == 0x1B) {
      s = escape(e, used);
    } else if (const unsigned control = c1_control(used); control == kControlSequence8) {
      // An 8-bit CSI reads as its 7-bit form, so its reports and keys are
      // taken alike.
      buffer_.replace(position_, used, "\033[");
      eight_bit_csi_ = true;
      continue;
    } else if (is_string_introducer8(control)) {
      skipping_ = Skipping::String;
    } else if (control == 0) {
      s = character(e, used);
    }
    if (s == Step::Incomplete) {
      if (!expired_) return {};
      s = timed_out(e, used);
    }
    position_ += used;
    eight_bit_csi_ = false;
    if (s == Step::Event) {
      if (position_ >= buffer_.size() && skipping_ == Skipping::None) expired_ = false;
      return e;
    }
  }
  // The rest of an over-long sequence is not waited for past the delay.
  if (expired_) skipping_ = Skipping::None;
  expired_ = false;
  buffer_.clear();
  position_ = 0;
  return {};
}

// The C1 control at the head, its length in `used`; 0 for none. Without
// UTF-8 it is one byte. In UTF-8 it is a character (U+0080 to U+009F, as a
// UTF-8 xterm sends its eight-bit controls), or the raw byte 0x90 (DCS) or
// 0x9B (CSI) where no character can begin.
unsigned KeyDecoder::c1_control(std::size_t& used) const {
  const unsigned b = static_cast<unsigned char>(at(0));
  used = 1;
  if (!utf8_) return b >= 0x80 && b <= 0x9F ? b : 0;
  if (b == 0x90 || b == kControlSequence8) return b;
  if (b != 0xC2 || size() < 2) return 0;
  const unsigned second = static_cast<unsigned char>(at(1));
  if (second < 0x80 || second > 0x9F) return 0;
  used = 2;
  return second;
}

// False while the end of what is skipped may still be coming in the next
// bytes and must not be decoded yet.
bool KeyDecoder::skip_over_long() {
  if (skipping_ == Skipping::String) return skip_string();
  while (position_ < buffer_.size()) {
    const char c = buffer_[position_];
    const bool inside =
        skipping_ == Skipping::Csi ? is_parameter(c) || is_intermediate(c) : is_digit(c);
    if (inside) {
      ++position_;
      continue;
    }
    if (is_final(c)) ++position_;  // the sequence's own end goes with it
    skipping_ = Skipping::None;
    return true;
  }
  return true;
}

// The body of a control string, up to ST (ESC \\, or the C1 ST: the byte
// 0x9C, in UTF-8 the character U+009C or a 0x9C that is part of no
// character) or BEL. Any other ESC ends the string and begins a sequence of
// its own. An ESC at the end of what came may be the first byte of ST, and
// the start of a UTF-8 character the start of ST: false, they wait for the
// next bytes (or go with the string after a quiet spell).
bool KeyDecoder::skip_string() {
  while (position_ < buffer_.size()) {
    const unsigned char c = static_cast<unsigned char>(buffer_[position_]);
    std::size_t length = 1;
    bool end = c == 0x07 || c == kStringTerminator8;
    if (c == 0x1B) {
      if (position_ + 1 >= buffer_.size()) return false;
      length = buffer_[position_ + 1] == '\\' ? 2 : 0;
      end = true;
    } else if (utf8_ && c >= 0xC0) {
      char32_t cp = 0;
      const int n = decode_utf8(std::string_view(buffer_).substr(position_), cp);
      if (n < 0) return false;
      length = n > 0 ? static_cast<std::size_t>(n) : 1;
      end = cp == kStringTerminator8;
    }
    position_ += length;
    if (end) {
      skipping_ = Skipping::None;
      return true;
    }
  }
  return true;
}

// ESC P: a device control string, skipped to its end, when more follows;
// before another ESC, or alone when the delay passes, Alt-P.
KeyDecoder::Step KeyDecoder::device_control(InputEvent& e, std::size_t& used) {
  if (size() == 2) return Step::Incomplete;
  used = 2;
  if (at(2) != 0x1B) {
    skipping_ = Skipping::String;
    return Step::Skip;
  }
  e = key_event(key::alt_letter('p'));
  return Step::Event;
}

KeyDecoder::Step KeyDecoder::escape(InputEvent& e, std::size_t& used) {
  const std::size_t n = size();
  if (n == 1) return Step::Incomplete;
  const char c = at(1);
  if (c == '[') return csi(e, used);
  if (c == 'O') return ss3(e, used);
  if (c == 'P') return device_control(e, used);
  if (is_string_introducer(c)) {
    used = 2;
    skipping_ = Skipping::String;
    return Step::Skip;
  }
  if (c == '\\') {  // a string terminator on its own: the end of a reply cut off
    used = 2;
    return Step::Skip;
  }
  if (is_letter(c)) {
    used = 2;
    e = key_event(key::alt_letter(c));
    return Step::Event;
  }
  e = key_event(key::kEsc);  // Esc, then whatever follows on its own
  return Step::Event;
}

// The two forms that do not follow the CSI grammar: the Linux console's
// F1 to F5, ESC [ [ A ... E, and the normal mouse report, ESC [ M b x y.
KeyDecoder::Step KeyDecoder::csi_fixed(InputEvent& e, std::size_t& used) {
  const std::size_t n = size();
  if (at(2) == '[') {
    if (n < 4) return Step::Incomplete;
    used = 4;
    const uint16_t code = linux_function_key(at(3));
    if (code == 0) return Step::Skip;
    e = key_event(code);
    return Step::Event;
  }
  if (n < 6) return Step::Incomplete;
  used = 6;
  auto coordinate = [&](std::size_t i) { return static_cast<unsigned char>(at(i)) - 32; };
  return mouse(e, coordinate(3), coordinate(4), coordinate(5), false);
}

// Finds the final byte after the parameter and intermediate bytes. rxvt
// ends some keys with '$' (Shift): after digits alone '$' is taken as a
// final byte; after a marker or a ';' it is the intermediate of a report
// (DECRPM, "ESC [ ? 2004 ; 2 $ y").
// Event: `final` is its place. Skip: `used` bytes are dropped, either a
// sequence broken off by another byte, or one past the length cap, whose
// rest is then skipped as it comes.
KeyDecoder::Step KeyDecoder::csi_end(std::size_t& final, std::size_t& used) {
  const std::size_t n = size();
  std::size_t i = 2;
  bool digits = true;
  for (; i < n && is_parameter(at(i)); ++i) digits = digits && is_digit(at(i));
  auto shift_end = [&](std::size_t k) { return digits && at(k) == '$'; };
  while (i < n && is_intermediate(at(i)) && !shift_end(i)) ++i;
  if (i >= kMaxSequence) {
    used = i;
    skipping_ = Skipping::Csi;
    return Step::Skip;
  }
  if (i >= n) return Step::Incomplete;
  if (!is_final(at(i)) && !shift_end(i)) {
    used = i;
    return Step::Skip;
  }
  final = i;
  used = i + 1;
  return Step::Event;
}

// The numbers between `from` and `to`, separated by ';' or ':'; false when
// one has too many digits or there are too many of them.
bool KeyDecoder::read_parameters(std::size_t from, std::size_t to, Parameters& p) const {
  std::size_t digits = 0;
  bool any = false;
  for (std::size_t k = from; k < to; ++k) {
    const char c = at(k);
    if (is_digit(c)) {
      if (++digits > kMaxDigits) return false;
      p.p[p.count] = p.p[p.count] * 10 + (c - '0');
      any = true;
    } else if (c == ';' || c == ':') {
      if (++p.count >= kMaxParams) return false;
      digits = 0;
      any = true;
    }
  }
  if (any) ++p.count;
  return true;
}

KeyDecoder::Step KeyDecoder::csi(InputEvent& e, std::size_t& used) {
  if (size() < 3) return Step::Incomplete;
  if (at(2) == '[' || at(2) == 'M') return csi_fixed(e, used);
  std::size_t i = 0;
  const Step end = csi_end(i, used);
  if (end != Step::Event) return end;

  const char first = at(2);
  const char marker = (first >= 0x3C && first <= 0x3F) ? first : '\0';
  Parameters p;
  if (!read_parameters(marker ? 3 : 2, i, p)) return Step::Skip;
  const char f = at(i);
  if (marker == '<') {  // mouse, SGR form: ESC [ < b ; x ; y M (press) or m (release)
    if ((f != 'M' && f != 'm') || p.count < 3) return Step::Skip;
    return mouse(e, p[0], p[1], p[2], f == 'm');
  }
  if (marker) return Step::Skip;

  uint16_t code = numbered_key(p[0], f, p[1]);
  if (code == 0) code = csi_key(f, p[1]);
  if (code == 0) return Step::Skip;
  e = key_event(code);
  return Step::Event;
}

KeyDecoder::Step KeyDecoder::ss3(InputEvent& e, std::size_t& used) {
  const std::size_t n = size();
  std::size_t i = 2;
  while (i < n && i < kMaxSequence && is_digit(at(i))) ++i;
  if (i >= kMaxSequence) {
    used = i;
    skipping_ = Skipping::Ss3;
    return Step::Skip;
  }
  if (i >= n) return Step::Incomplete;
  const char f = at(i);
  if (i > 2 && !is_final(f)) {  // broken off: drop the digits, keep the byte
    used = i;
    return Step::Skip;
  }
  used = i + 1;
  if (i - 2 > kMaxDigits) return Step::Skip;
  int param = 0;
  for (std::size_t k = 2; k < i; ++k) param = bounded(int64_t{param} * 10 + (at(k) - '0'));
  uint16_t code = ss3_key(f, param);
  if (code == 0) {
    if (i > 2) return Step::Skip;
    used = 2;  // not a sequence: Alt-O, and the next byte on its own
    code = key::alt_letter('o');
  }
  e = key_event(code);
  return Step::Event;
}

KeyDecoder::Step KeyDecoder::character(InputEvent& e, std::size_t& used) const {
  const unsigned char b = static_cast<unsigned char>(at(0));
  used = 1;
  if (b < 0x80) {
    e = key_event(byte_key(b));
    return Step::Event;
  }
  return beyond_ascii(e, used);
}

// A character above ASCII, in UTF-8 or as a Latin-1 byte: the code page's
// key for it, or kUnicode for one the code page lacks; the event carries
// the character too. C1 controls and broken UTF-8 are dropped.
KeyDecoder::Step KeyDecoder::beyond_ascii(InputEvent& e, std::size_t& used) const {
  char32_t cp = static_cast<unsigned char>(at(0));
  used = 1;
  if (utf8_) {
    const int length = decode_utf8(std::string_view(buffer_).substr(position_), cp);
    if (length == 0) return Step::Skip;
    if (length < 0) return Step::Incomplete;  // the rest may still come
    used = static_cast<std::size_t>(length);
  }
  if (cp < 0xA0) return Step::Skip;
  e = key::character_key(cp);
  return Step::Event;
}

KeyDecoder::Step KeyDecoder::mouse(InputEvent& e, int code, int x, int y, bool release) {
  if (code < 0 || (code & 128)) return Step::Skip;   // broken, extra buttons
  static constexpr unsigned kBit[4] = {1, 4, 2, 0};  // left, middle, right, none
  const unsigned bit = kBit[code & 3];
  unsigned pressed = 0;
  int wheel = 0;
  if (code & 64) {
    // The wheel: 64 away from the user, 65 towards; no release, no motion,
    // and the sideways wheel (66, 67) is no notch of the menus.
    if (release || (code & 32) || (code & 3) > 1) return Step::Skip;
    wheel = (code & 1) ? 1 : -1;
  } else if (code & 32)
    buttons_ = bit ? (buttons_ | bit) : 0;  // motion, with the button held if any
  else if ((code & 3) == 3) buttons_ = 0;   // normal form release: it does not say which button
  else if (release) buttons_ &= ~bit;
  else pressed = bit;
  buttons_ |= pressed;
  e.kind = InputEvent::Mouse;
  e.row = y < 1 ? 0 : y - 1;  // the terminal cell: the platform maps it onto the screen
  e.col = x < 1 ? 0 : x - 1;
  e.buttons = buttons_;
  e.pressed = pressed;
  e.wheel = wheel;
  return Step::Event;
}

}  // namespace qm
