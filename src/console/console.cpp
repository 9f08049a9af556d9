#include "console/console.h"

#include <cctype>

#include "console/colour_words.h"
#include "console/cp437.h"
#include "console/numbers.h"

namespace qm {

namespace key {

uint16_t altletter(char letter) {
  // Scan codes of the letter keys on a US keyboard, A to Z.
  static const uint8_t scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  const int c = std::tolower(static_cast<unsigned char>(letter));
  if (c < 'a' || c > 'z') return 0;
  return static_cast<uint16_t>(0x8000 | scan[c - 'a']);
}

InputEvent characterkey(char32_t cp) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.character = cp;
  const int byte = cp437fromunicode(cp);
  e.key = byte >= 0x80 ? static_cast<uint16_t>(byte) : kUnicode;
  return e;
}

}  // namespace key

namespace {

constexpr std::size_t kBufferSize = 15;
constexpr int kMostPerDrain = 1 << 16;

// Characters that a US keyboard can type as one keystroke.
bool haskey(unsigned char c) {
  return (c >= 0x20 && c <= 0x7E) || c == 8 || c == 9 || c == 13 || c == 27 || (c >= 1 && c <= 26);
}

}  // namespace

Console::Console(Platform& p) : platform(p), filesystem(p.filesystem()), files(filesystem) {}

void Console::present() {
  if (screen.bells > 0) {
    platform.bell();
    screen.bells = 0;
  }
  platform.present(screen);
}

void Console::startprogress() {
  progressticks_ = 0;
  progressshown_ = platform.steadymillis();
}

void Console::progressdue() {
  const int64_t now = platform.steadymillis();
  if (now - progressshown_ < 100) return;
  progressshown_ = now;
  present();
}

void Console::takeevent(const InputEvent& e, bool keep) {
  if (e.kind == InputEvent::Key) {
    if (!keep) return;
    if (buffer_.size() < kBufferSize) {
      buffer_.push_back({e.key, e.character});
    } else if (!overflowed_) {
      // A full buffer drops the key; the bell sounds once for the burst.
      overflowed_ = true;
      platform.bell();
    }
  } else if (e.kind == InputEvent::Mouse) {
    mouse.pointerat(e.row, e.col, e.buttons, e.pressed);
  }
}

void Console::drain(bool keep) {
  // Everything already waiting comes over at once, so that keys typed
  // faster than they are read meet the buffer's limit here and the
  // platform never holds a backlog. The count bounds one call against a
  // source that never stops.
  for (int i = 0; i < kMostPerDrain; ++i) {
    const InputEvent e = platform.waitinput(0);
    if (e.kind == InputEvent::None) return;
    takeevent(e, keep);
  }
}

void Console::takeevents() { drain(true); }

bool Console::waitinput(int64_t millis) {
  if (!pushedback_.empty() || !buffer_.empty()) return true;
  present();
  const int64_t start = platform.steadymillis();
  for (;;) {
    int64_t left = -1;
    if (millis >= 0) {
      left = millis - (platform.steadymillis() - start);
      if (left < 0) left = 0;
    }
    const InputEvent e = platform.waitinput(left);
    if (e.kind == InputEvent::None) return false;
    takeevent(e, true);
    // A mouse event ends the wait too: the caller reads the pointer.
    if (e.kind == InputEvent::Mouse) return !buffer_.empty();
    if (!buffer_.empty()) {
      drain(true);
      return true;
    }
    if (left == 0) return false;
  }
}

uint16_t Console::pollkey() {
  if (pushedback_.empty() && buffer_.empty()) {
    present();
    drain(true);
  }
  uint16_t k = 0;
  if (!pushedback_.empty()) {
    k = pushedback_.front();
    pushedback_.pop_front();
    lastcharacter_ = 0;
  } else if (!buffer_.empty()) {
    k = codeof(buffer_.front());
    lastcharacter_ = buffer_.front().character;
    buffer_.pop_front();
    if (buffer_.empty()) overflowed_ = false;  // the program has caught up
  }
  if (k != 0) lastkey_ = k;
  return k;
}

uint16_t Console::codeof(const Keystroke& k) const {
  // A terminal in eight-bit meta mode sends Alt and a letter as the letter
  // with its high bit set (Alt-C as U+00E3). Outside input fields that is
  // the Alt key; a field takes the character as typed.
  const char32_t c = k.character;
  if (fieldinput_ == 0 && ((c >= 0xC1 && c <= 0xDA) || (c >= 0xE1 && c <= 0xFA)))
    return key::altletter(static_cast<char>(c - 0x80));
  return k.code;
}

uint16_t Console::peekkey() {
  if (pushedback_.empty() && buffer_.empty()) drain(true);
  if (!pushedback_.empty()) return pushedback_.front();
  if (!buffer_.empty()) return codeof(buffer_.front());
  return 0;
}

uint16_t Console::waitkey() {
  while (pushedback_.empty() && buffer_.empty()) waitinput(-1);
  return pollkey();
}

uint16_t Console::waitkeyfor(int seconds) {
  if (seconds <= 0) return waitkey();
  const int64_t start = platform.steadymillis();
  const int64_t limit = int64_t{seconds} * 1000;
  while (pushedback_.empty() && buffer_.empty()) {
    const int64_t left = limit - (platform.steadymillis() - start);
    if (left <= 0) return 0;
    waitinput(left);
  }
  return pollkey();
}

void Console::pushback(uint16_t code) { pushedback_.push_back(code); }

void Console::emptykeys() {
  pushedback_.clear();
  buffer_.clear();
  drain(false);
  overflowed_ = false;
}

bool Console::typeahead(const std::string& text) {
  buffer_.clear();
  overflowed_ = false;
  if (text.size() > kBufferSize) return false;
  for (unsigned char c : text)
    if (!haskey(c)) return false;
  for (unsigned char c : text) buffer_.push_back({c, 0});
  return true;
}

int64_t Console::millistonextsecond() {
  const LocalTime t = platform.now();
  return 1000 - t.hundredths * 10;
}

bool Console::colourdisplay() {
  if (!colour_) colour_ = platform.colourdisplay();
  return *colour_;
}

void Console::setcolours(const std::optional<std::string>& standard,
                         const std::optional<std::string>& enhanced,
                         const std::optional<std::string>& border) {
  std::optional<uint8_t> s, e, b;
  if (standard) s = colourwordattr(*standard);
  if (enhanced) e = colourwordattr(*enhanced);
  if (border) b = colourwordborder(*border);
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

void Console::writedate(PackedDate date) { screen.write(datetext(date)); }

void Console::writefield(double value, int w, int d) { screen.write(fieldtext(value, w, d)); }

void Console::writevalue(double value, int w, int d) { screen.write(valuetext(value, w, d)); }

PackedDate Console::today() {
  const LocalTime t = platform.now();
  return packdate(t.year, t.month, t.day);
}

std::string Console::timeofday() {
  const LocalTime t = platform.now();
  return timetext(t.hour, t.minute, t.second);
}

long Console::secondsofday() {
  const LocalTime t = platform.now();
  return t.hour * 3600L + t.minute * 60L + t.second;
}

void Console::tone(int hz, int hundredths) {
  if ((hz >= 1 && hz <= 36) || hz > 32767) return;
  if (hundredths <= 0) return;
  present();
  platform.tone(hz, hundredths);
}

std::string Console::environment(const std::string& name) {
  std::string upper;
  for (unsigned char c : name) upper += static_cast<char>(std::toupper(c));
  return platform.environment(upper);
}

int Console::runprogram(const std::string& commandline) {
  present();
  return platform.runcommand(commandline);
}

bool Console::printerready() { return platform.printerready(); }

bool Console::printerwrite(const std::string& text) { return platform.printerwrite(text); }

}  // namespace qm
