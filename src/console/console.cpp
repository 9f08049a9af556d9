/*
 * Collects platform events into a queue of key codes, shows the screen model, and passes clock,
 * sound, program and printer requests to the platform. Keys travel from drain or wait_input
 * through take_event into buffer_, and poll_key hands them out after the codes in pushed_back_.
 * The key waits present the screen before they block, so a caller draws on the model and then asks
 * for a key.
 */
#include "console/console.h"

#include <cctype>

#include "text/cp437.h"
#include "values/colour_words.h"
#include "values/numbers.h"

namespace qm {

namespace key {

// For C or c the index is 2, the scan code 0x2E and the result 0x802E, the same as kAltC.
uint16_t alt_letter(char letter) {
  // Scan codes of the letter keys on a US keyboard, A to Z.
  static const uint8_t scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  const int c = std::tolower(static_cast<unsigned char>(letter));
  if (c < 'a' || c > 'z') return 0;
  return static_cast<uint16_t>(0x8000 | scan[c - 'a']);
}

InputEvent character_key(char32_t cp) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.character = cp;
  const int byte = cp437_from_unicode(cp);
  // A byte below 0x80 would read as an ASCII or control key such as Enter, so such results become
  // kUnicode too.
  e.key = byte >= 0x80 ? static_cast<uint16_t>(byte) : kUnicode;
  return e;
}

}  // namespace key

namespace {

constexpr std::size_t kBufferSize = 15;
constexpr int kMaxPerDrain = 1 << 16;

// Characters that a US keyboard can type as one keystroke.
bool has_key(unsigned char c) {
  return (c >= 0x20 && c <= 0x7E) || c == 8 || c == 9 || c == 13 || c == 27 || (c >= 1 && c <= 26);
}

}  // namespace

Console::Console(Platform& p) : platform(p), file_system(p.file_system()), files(file_system) {}

void Console::present() {
  if (screen.bells > 0) {
    platform.bell();
    screen.bells = 0;
  }
  platform.present(screen);
}

void Console::start_progress() {
  progress_ticks_ = 0;
  progress_shown_ = platform.steady_milliseconds();
}

// The mark moves only when the answer is true: calls 60 and 120 ms after the start give false and
// true, and the next true comes from 220 ms on.
bool Console::progress_due() {
  const int64_t now = platform.steady_milliseconds();
  if (now - progress_shown_ < 100) return false;
  progress_shown_ = now;
  return true;
}

void Console::take_event(const InputEvent& e, bool keep) {
  if (e.kind == InputEvent::Key) {
    // Dropping applies to keys; mouse events still go to the driver when keep is false.
    if (!keep) return;
    if (buffer_.size() < kBufferSize) {
      buffer_.push_back({e.key, e.character});
    } else if (!overflowed_) {
      // A full buffer drops the key; the bell sounds once for the burst.
      overflowed_ = true;
      platform.bell();
    }
  } else if (e.kind == InputEvent::Mouse) {
    mouse.pointer_at(e.row, e.col, e.buttons, e.pressed, e.wheel);
  }
}

void Console::drain(bool keep) {
  // Everything already waiting comes over at once, so that keys typed
  // faster than they are read meet the buffer's limit here and the
  // platform never holds a backlog. The count bounds one call against a
  // source that never stops.
  for (int i = 0; i < kMaxPerDrain; ++i) {
    const InputEvent e = platform.wait_input(0);
    if (e.kind == InputEvent::None) return;
    take_event(e, keep);
  }
}

void Console::take_events() { drain(true); }

bool Console::wait_input(int64_t milliseconds) {
  if (!pushed_back_.empty() || !buffer_.empty()) return true;
  present();
  const int64_t start = platform.steady_milliseconds();
  for (;;) {
    // A limited wait has its remaining time worked out anew each round, so events that bring no
    // key do not lengthen it.
    int64_t left = -1;
    if (milliseconds >= 0) {
      left = milliseconds - (platform.steady_milliseconds() - start);
      if (left < 0) left = 0;
    }
    const InputEvent e = platform.wait_input(left);
    if (e.kind == InputEvent::None) return false;
    take_event(e, true);
    // A mouse event ends the wait too: the caller reads the pointer.
    if (e.kind == InputEvent::Mouse) return !buffer_.empty();
    if (!buffer_.empty()) {
      drain(true);
      return true;
    }
    if (left == 0) return false;
  }
}

uint16_t Console::poll_key() {
  if (pushed_back_.empty() && buffer_.empty()) {
    present();
    drain(true);
  }
  uint16_t k = 0;
  if (!pushed_back_.empty()) {
    k = pushed_back_.front();
    pushed_back_.pop_front();
    last_character_ = 0;
  } else if (!buffer_.empty()) {
    // Decoded on reading, not on arrival, so a key typed ahead is judged by whether an input field
    // is reading now.
    k = code_of(buffer_.front());
    last_character_ = buffer_.front().character;
    buffer_.pop_front();
    if (buffer_.empty()) overflowed_ = false;  // the program has caught up
  }
  // Finding no key leaves last_key_ alone, so a caller can still ask which key ended a read.
  if (k != 0) last_key_ = k;
  return k;
}

uint16_t Console::code_of(const Keystroke& k) const {
  // A terminal in eight-bit meta mode sends Alt and a letter as the letter
  // with its high bit set (Alt-C as U+00E3). Outside input fields that is
  // the Alt key; a field takes the character as typed.
  const char32_t c = k.character;
  // Taking off 0x80 turns 0xC1 to 0xDA into A to Z and 0xE1 to 0xFA into a to z: U+00E3 becomes
  // 0x63, the letter c, and so 0x802E. last_character() still reports U+00E3 after such a key.
  if (field_input_ == 0 && ((c >= 0xC1 && c <= 0xDA) || (c >= 0xE1 && c <= 0xFA)))
    return key::alt_letter(static_cast<char>(c - 0x80));
  return k.code;
}

// Unlike poll_key, this neither presents the screen nor changes last_key_, and the key stays
// queued.
uint16_t Console::peek_key() {
  if (pushed_back_.empty() && buffer_.empty()) drain(true);
  if (!pushed_back_.empty()) return pushed_back_.front();
  if (!buffer_.empty()) return code_of(buffer_.front());
  return 0;
}

uint16_t Console::wait_key() {
  while (pushed_back_.empty() && buffer_.empty()) wait_input(-1);
  // The loop above is needed because wait_input can return without a key, after a mouse event for
  // instance.
  return poll_key();
}

uint16_t Console::wait_key_for(int seconds) {
  if (seconds <= 0) return wait_key();
  const int64_t start = platform.steady_milliseconds();
  const int64_t limit = int64_t{seconds} * 1000;
  while (pushed_back_.empty() && buffer_.empty()) {
    const int64_t left = limit - (platform.steady_milliseconds() - start);
    if (left <= 0) return 0;
    wait_input(left);
  }
  return poll_key();
}

void Console::push_back_key(uint16_t code) { pushed_back_.push_back(code); }

void Console::empty_keys() {
  pushed_back_.clear();
  buffer_.clear();
  // Clearing the queues is not enough: keys still waiting in the platform must be taken and
  // dropped too.
  drain(false);
  overflowed_ = false;
}

// The whole text is checked before a key is stored, so a refusal leaves no partial input. Codes in
// pushed_back_ stay and are read first.
bool Console::type_ahead(const std::string& text) {
  buffer_.clear();
  overflowed_ = false;
  if (text.size() > kBufferSize) return false;
  for (unsigned char c : text)
    if (!has_key(c)) return false;
  for (unsigned char c : text) buffer_.push_back({c, 0});
  return true;
}

int64_t Console::milliseconds_to_next_second() {
  const LocalTime t = platform.now();
  // At 37 hundredths the answer is 630; at 0 it is a full 1000, not 0.
  return 1000 - t.hundredths * 10;
}

bool Console::colour_display() {
  if (!colour_) colour_ = platform.colour_display();
  return *colour_;
}

void Console::set_colours(const std::optional<std::string>& standard,
                          const std::optional<std::string>& enhanced,
                          const std::optional<std::string>& border) {
  std::optional<uint8_t> s, e, b;
  if (standard) s = colour_word_attribute(*standard);
  if (enhanced) e = colour_word_attribute(*enhanced);
  if (border) b = colour_word_border(*border);
  // With no usable setting the three defaults return; with at least one, the others keep their
  // present values.
  if (!s && !e && !b) {
    screen.standard = 0x07;
    screen.enhanced = 0x70;
    screen.border = 0x00;
    return;
  }
  if (s) screen.standard = *s;
  if (e) screen.enhanced = *e;
  if (b) screen.border = *b;
}

void Console::write_date(PackedDate date) { screen.write(date_text(date)); }

void Console::write_field(double value, int w, int d) { screen.write(field_text(value, w, d)); }

void Console::write_value(double value, int w, int d) { screen.write(value_text(value, w, d)); }

PackedDate Console::today() {
  const LocalTime t = platform.now();
  return pack_date(t.year, t.month, t.day);
}

std::string Console::time_of_day() {
  const LocalTime t = platform.now();
  return time_text(t.hour, t.minute, t.second);
}

long Console::seconds_of_day() {
  const LocalTime t = platform.now();
  return t.hour * 3600L + t.minute * 60L + t.second;
}

void Console::tone(int hz, int hundredths) {
  if ((hz >= 1 && hz <= 36) || hz > 32767) return;
  if (hundredths <= 0) return;
  // Presented first, so that what was drawn before the tone is on the screen while it sounds.
  present();
  platform.tone(hz, hundredths);
}

std::string Console::environment(const std::string& name) {
  std::string upper;
  for (unsigned char c : name) upper += static_cast<char>(std::toupper(c));
  return platform.environment(upper);
}

int Console::run_program(const std::string& commandline) {
  present();
  return platform.run_command(commandline);
}

bool Console::printer_ready() { return platform.printer_ready(); }

bool Console::printer_write(const std::string& text) { return platform.printer_write(text); }

}  // namespace qm
