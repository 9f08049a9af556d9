// The console: the screen model, the keyboard queue, the file system with its
// registered text files, the DOS-like services, all over one Platform. Every part of the system
// above this layer reaches the outside world only through a Console.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "console/mouse_driver.h"
#include "console/platform.h"
#include "console/screen.h"
#include "files/text_file.h"
#include "values/dates.h"

namespace qm {

// Key codes: the character code, or 0x8000 plus the BIOS scan code.
namespace key {
inline constexpr uint16_t kBackspace = 0x0008, kEnter = 0x000D, kEsc = 0x001B, kTab = 0x0009;
inline constexpr uint16_t kF1 = 0x803B, kF2 = 0x803C, kF3 = 0x803D, kF4 = 0x803E;
inline constexpr uint16_t kUp = 0x8048, kDown = 0x8050, kLeft = 0x804B, kRight = 0x804D;
inline constexpr uint16_t kHome = 0x8047, kEnd = 0x804F, kPgUp = 0x8049, kPgDn = 0x8051;
inline constexpr uint16_t kCtrlLeft = 0x8073, kCtrlRight = 0x8074;
inline constexpr uint16_t kCtrlPgUp = 0x8084, kCtrlPgDn = 0x8076;
inline constexpr uint16_t kAltB = 0x8030, kAltC = 0x802E, kAltD = 0x8020, kAltE = 0x8012;
inline constexpr uint16_t kAltH = 0x8023, kAltJ = 0x8024, kAltQ = 0x8010, kAltV = 0x802F;
// A character that code page 437 lacks (or has only as a glyph below 0x20):
// no key of the menus; Console::last_character() tells which it was.
inline constexpr uint16_t kUnicode = 0x80FF;
// The Alt key code of a letter, from its US-keyboard scan code; 0 if none.
uint16_t alt_letter(char letter);
// The key event of a character typed beyond ASCII (from U+00A0 on): the code
// page's byte for it, or kUnicode.
InputEvent character_key(char32_t cp);
}  // namespace key

class Console {
 public:
  explicit Console(Platform& platform);

  Platform& platform;
  Screen screen;
  FileSystem& file_system;
  TextFiles files;
  MouseDriver mouse;
  // What the platform answered to the last setting of the date or time.
  ClockSet clock_answer = ClockSet::Done;

  // Shows the screen model now (waits do this themselves).
  void present();
  // A long piece of work (reading the files) has begun; while it goes on,
  // `progress` shows the screen every tenth of a second after the first,
  // so a slow load shows its counter and a fast one costs nothing. With
  // `draw`, the counter is put on the screen model only when it is shown.
  void start_progress();
  void progress() {
    if ((++progress_ticks_ & 63) == 0 && progress_due()) present();
  }
  template <typename Draw>
  void progress(Draw draw) {
    if ((++progress_ticks_ & 63) == 0 && progress_due()) {
      draw();
      present();
    }
  }

  // Keyboard.
  uint16_t wait_key();
  uint16_t poll_key();
  uint16_t peek_key();
  // Waits at most `seconds` of the clock (0: no limit); 0 when none came.
  uint16_t wait_key_for(int seconds);
  uint16_t last_key() const { return last_key_; }
  // The character of the last key read when it was typed beyond ASCII
  // (for key::kUnicode, which one); 0 for any other key.
  char32_t last_character() const { return last_character_; }
  void push_back_key(uint16_t code);
  void empty_keys();
  // Puts a text into the keyboard buffer as keystrokes, after emptying it.
  // A character without a key, or more than 15, leaves the buffer empty.
  bool type_ahead(const std::string& text);
  // Blocks, with the screen presented, until input is waiting or `milliseconds`
  // have passed (< 0: no limit). True when a key is waiting.
  bool wait_input(int64_t milliseconds);
  // Takes every event the platform has waiting, without blocking. Keys
  // beyond the 15 of a full buffer are dropped, with one bell per burst
  // (until the program has read the buffer empty).
  void take_events();
  // Milliseconds until the clock's seconds count next changes.
  int64_t milliseconds_to_next_second();

  // Colours and the display.
  bool colour_display();
  // The set-colours service: each a colour setting or absent.
  void set_colours(const std::optional<std::string>& standard,
                   const std::optional<std::string>& enhanced = std::nullopt,
                   const std::optional<std::string>& border = std::nullopt);
  void cursor_on() { screen.cursor_on(colour_display()); }
  void cursor_off() { screen.cursor_off(); }

  // Numbers and dates written at the cursor in the standard attribute.
  void write_date(PackedDate date);
  void write_field(double value, int w, int d);  // the field format
  void write_value(double value, int w, int d);  // the value format

  // Dates and time of day.
  PackedDate today();
  std::string time_of_day();  // hh:mm:ss
  long seconds_of_day();      // since midnight

  // Sound: 0 Hz is a silent pause; 1 to 36 Hz and above 32767 return at once.
  void tone(int hz, int hundredths);

  // DOS services.
  std::string environment(const std::string& name);  // the name made capital
  int run_program(const std::string& commandline);
  bool printer_ready();
  bool printer_write(const std::string& text);

 private:
  friend class FieldInput;
  // A key as typed, with its character when it was one beyond ASCII.
  struct Keystroke {
    uint16_t code;
    char32_t character;
  };

  void drain(bool keep);  // takes what waits; keys are kept or all dropped
  uint16_t code_of(const Keystroke& k) const;
  bool progress_due();  // a tenth of a second since the screen was last shown
  void take_event(const InputEvent& e, bool keep);

  std::deque<uint16_t> pushed_back_;
  std::deque<Keystroke> buffer_;  // the BIOS keyboard buffer, 15 keystrokes
  bool overflowed_ = false;       // keys have been dropped in this burst
  uint16_t last_key_ = 0;
  char32_t last_character_ = 0;
  int field_input_ = 0;  // input fields reading keys now (they nest)
  unsigned progress_ticks_ = 0;
  int64_t progress_shown_ = 0;
  std::optional<bool> colour_;
};

// While one lives, the console's keys are read as an input field reads
// them: a letter with its high bit set is that character, not Alt and the
// letter as in the menus and the fixed screens.
class FieldInput {
 public:
  explicit FieldInput(Console& console) : console_(console) { ++console_.field_input_; }
  ~FieldInput() { --console_.field_input_; }
  FieldInput(const FieldInput&) = delete;
  FieldInput& operator=(const FieldInput&) = delete;

 private:
  Console& console_;
};

}  // namespace qm
