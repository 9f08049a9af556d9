// The boundary between the system and the outside world. Everything that
// touches a terminal, the files, the clock, the speaker, the printer, the
// environment or other programs goes through one Platform. Three exist: the terminal platform
// (terminfo and POSIX), the off-screen platform of --check (the real disk,
// no terminal), and the headless platform used by tests, benchmarks and
// fuzzers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class FileSystem;
class Screen;

// Local calendar date and time of day.
struct LocalTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// One event from the keyboard or the mouse.
struct InputEvent {
  enum Kind { None, Key, Mouse } kind = None;
  uint16_t key = 0;        // system key code (Kind Key)
  char32_t character = 0;  // the character typed, when it is beyond ASCII (Kind Key)
  int row = 0, col = 0;    // pointer cell (Kind Mouse)
  unsigned buttons = 0;    // bit 0 left, bit 1 right, bit 2 middle (Kind Mouse)
  // The buttons this report says went down; a motion report with a button
  // held presses none (Kind Mouse).
  unsigned pressed = 0;
  // Notches of the wheel: positive towards the user (down the list),
  // negative away from the user (Kind Mouse).
  int wheel = 0;
};

enum class ClockSet { Done, Refused, NotPermitted };

// How the program ends, so that the platform gives the device back to suit.
struct Ending {
  bool cleared = false;  // an ordinary exit on a cleared screen
  // Views of the caller's texts, for the call only: nothing the end makes
  // is left to destroy on the way to main.
  std::string_view fatal;  // a fatal error's message; empty for any other end
  std::string_view note;   // said after the message on the error output only
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the screen model. Only changed cells need to reach the device.
  virtual void present(const Screen& screen) = 0;

  // Blocks until a key or mouse event arrives or `milliseconds` have
  // passed (milliseconds < 0: no limit). Returns a None event on time-out.
  virtual InputEvent wait_input(int64_t milliseconds) = 0;

  // Milliseconds of a steady clock; used to measure waits.
  virtual int64_t steady_milliseconds() = 0;
  virtual LocalTime now() = 0;
  virtual ClockSet set_date(int year, int month, int day) = 0;
  virtual ClockSet set_time(int hour, int minute, int second) = 0;

  // A tone of `hz` for `hundredths` of a second; 0 Hz is a silent pause.
  virtual void tone(int hz, int hundredths) = 0;
  virtual void bell() = 0;

  // Runs a command line through the shell, outside full-screen mode, and
  // returns its exit status once it has ended and the screen is back.
  virtual int run_command(const std::string& commandline) = 0;
  // Value of an environment variable, empty when unset.
  virtual std::string environment(const std::string& name) = 0;

  // The files the program reads and writes.
  virtual FileSystem& file_system() = 0;
  // The program is about to end with exit code 0, having written `batch`,
  // the bytes of the temporary batch file: hands them to the launcher that
  // started it, where one asked for them, so that the launcher runs what
  // this program wrote and nothing else.
  virtual void tell_launcher(const std::string& batch) = 0;

  virtual bool printer_ready() = 0;
  virtual bool printer_write(const std::string& bytes) = 0;

  virtual bool colour_display() = 0;
  // Whether the terminal can report a mouse; asking changes nothing.
  virtual bool mouse_present() = 0;
  // Pointer reports on or off: on only while the pointer is shown, so that
  // otherwise the terminal's own use of the mouse (selecting text) stays.
  virtual void track_mouse(bool on) = 0;

  // The program is ending: present the final screen and give the device
  // back, leaving what is shown visible with the cursor where the model has
  // it. A cleared screen is cleared in the device's own colours; after a
  // fatal error the message also goes to the error output.
  virtual void finish(const Screen& screen, const Ending& how) = 0;

  // The program ends with `code`: the device is given back as by finish,
  // then the program is over. Files are closed before. Every platform
  // unwinds to whoever runs the program (ProgramExit), which ends it there:
  // the real program in main, a test wherever it runs one, so that one
  // process can run many program lifetimes.
  [[noreturn]] virtual void end(const Screen& screen, const Ending& how, int code) = 0;
};

}  // namespace qm
