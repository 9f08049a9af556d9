// The terminal platform: the screen model drawn with the sequences of the
// terminal's terminfo entry on its normal screen (never the alternate one,
// so what the program leaves stays visible), raw keyboard input decoded
// into the system's key codes, xterm mouse reports, the POSIX clock, a shell
// for commands, and /dev/lp0 as the printer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <termios.h>

#include "console/platform.h"
#include "console/screen.h"
#include "platform/posix/launcher_channel.h"
#include "platform/posix/posix_file_system.h"
#include "platform/terminal/input/escape_delay.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/paint/colours.h"
#include "platform/terminal/paint/update_planner.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"

namespace qm {

// A terminal found, waited for until the program runs in its foreground,
// its modes saved and its entry read: what the platform takes over.
struct TerminalDevice {
  int descriptor = -1;  // whose modes are set and keys are read from
  int output = 1;       // where the screen is written
  termios modes{};      // as they were (when have_modes)
  bool have_modes = false;
  int wake_descriptor = -1;  // resize and continue notices
  TerminalCapabilities terminal;
};

class TerminalPlatform;

// The terminal platform, or, where it cannot be had, why (a line for the
// error output, the program's name first).
struct TerminalOpening {
  std::unique_ptr<TerminalPlatform> platform;
  std::string error;
};

// Takes over the terminal on standard input and output, or /dev/tty when
// either is not a terminal.
TerminalOpening open_terminal_platform();

class TerminalPlatform : public Platform {
 public:
  // Takes over `device` (open_terminal_platform finds it).
  explicit TerminalPlatform(TerminalDevice device);
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  void present(const Screen& screen) override;
  InputEvent wait_input(int64_t milliseconds) override;
  int64_t steady_milliseconds() override;
  LocalTime now() override;
  ClockSet set_date(int year, int month, int day) override;
  ClockSet set_time(int hour, int minute, int second) override;
  void tone(int hz, int hundredths) override;
  void bell() override;
  int run_command(const std::string& commandline) override;
  std::string environment(const std::string& name) override;
  FileSystem& file_system() override { return files_; }
  void tell_launcher(const std::string& batch) override { launcher_.tell(batch); }
  bool printer_ready() override;
  bool printer_write(const std::string& bytes) override;
  bool colour_display() override { return depth_ != ColourDepth::Monochrome; }
  bool mouse_present() override { return mouse_available_; }
  void track_mouse(bool on) override;
  void finish(const Screen& screen, const Ending& how) override;
  [[noreturn]] void end(const Screen& screen, const Ending& how, int code) override;

 private:
  // What was last presented: cells, border and cursor.
  struct Frame {
    std::array<Cell, kRows * kCols> cells{};
    std::array<uint8_t, kRows * kCols> background{};  // Screen::background
    uint8_t border = 0;
    int cursor_row = 0, cursor_column = 0;
    bool cursor_visible = false;
    int cursor_shape = 1;       // 1 normal, 2 very visible
    int leave_out = kRows - 2;  // the body row 24 lines leave out (row_to_leave_out)
    int turned = -1;            // the attribute in reverse turned over (turned_attribute)
  };

  void draw(bool full);
  // The steps of draw: a painter where the terminal stands, and its state
  // and bytes taken back at the end; the monochrome pair's looks turned over
  // where they changed (the attributes to paint again); the screen and what
  // changed in it; the cursor left where the screen has it.
  Painter start_painting();
  void end_painting(const Painter& p);
  std::array<int, 2> turn_looks();
  void draw_screen(Painter& p, const std::array<int, 2>& looked_again);
  void leave_cursor(Painter& p, int cursor_row, int want, bool moved);
  // The row the terminal leaves out of the screen as last presented,
  // chosen for the terminal's size now.
  int leave_out() const;
  // Where the screen as last presented stands on the terminal now.
  Placement placement() const { return place_screen(lines_, columns_, model_.leave_out); }
  void redraw();
  void draw_too_small(Painter& p);
  void set_cursor(Painter& p, int want);
  void send(const std::string& bytes);
  void send_mouse_on();  // reporting on; the way out drops what it leaves
  // Raw mode, made from the terminal's modes `t`.
  void set_modes(termios t);
  void service_signals();
  // The steps of wait_input: whether a decoded event may act (Ctrl-L
  // repaints, the size notice drops everything), how long the poll may
  // sleep, the poll on the terminal and the signal pipe, the read, and
  // whether a quiet poll has used up the wait's time.
  enum class Polled { Input, Quiet, Interrupted };
  bool admit(InputEvent& e);
  int64_t poll_timeout(int64_t start, int64_t milliseconds, int64_t now) const;
  Polled poll_input(int64_t timeout);
  void read_terminal();
  // After the mouse reports were switched off, what the terminal still
  // sends is read up to its answer to a request, and dropped.
  void drop_mouse_reports();
  bool time_is_up(int64_t start, int64_t milliseconds);
  // How long the decoder waits for the rest of what it holds: the escape
  // delay, or a quiet second inside a control string.
  int64_t decoder_delay() const;
  void repaint();
  void leave_screen();
  void enter_screen();
  void set_restore_sequence();
  std::string modes_reset() const;
  // The terminal as a shell expects it, in one string: the modes reset,
  // the plain look, `move` (a cursor address, or anything else that goes
  // out in the plain look), and the cursor in its normal shape, or hidden.
  std::string given_back(const std::string& move, bool cursor_shown = true) const;
  // After given_back was sent: the screen is no longer this program's.
  void given_back_sent();
  // Where the cursor is left when the terminal is given back.
  enum class Leave {
    AtCursor,    // where the screen has it, shown or not as the screen says
    LastRow,     // at the start of the terminal's last row
    BelowScreen  // at the start of a fresh line below the screen's bottom bar
  };
  // Puts the terminal back; `before` goes out in the same write, first.
  void restore(Leave where = Leave::AtCursor, const std::string& before = {});
  [[noreturn]] void hangup();

  bool active_ = false;          // in full-screen mode now
  std::string* held_ = nullptr;  // where send puts the bytes instead, while set
  std::string waiting_;          // bytes that go out first in the next write
  bool utf8_ = true;
  ColourDepth depth_ = ColourDepth::Monochrome;
  KeyDecoder decoder_;
  int64_t last_byte_ = 0;                // steady time of the last input byte
  int64_t escape_delay_ = kEscapeDelay;  // a lone ESC is Esc after this many ms
  int64_t quiet_at_ = -1000;             // steady time of the last wait that found no input
  int wake_descriptor_ = -1;             // resize and continue notices
  bool mouse_on_ = false, mouse_available_ = false;
  bool mouse_asked_ = false;  // reports switched on since they were last dropped
  PrivateModes modes_;        // the terminal's private modes the shell may send
  int64_t last_bell_ = -1000000;
  int console_ = -1;  // 1: a Linux virtual console (tones), 0: not, -1: not known yet

  LauncherChannel launcher_;        // taken before any command can run
  PosixFileSystem files_;           // the real disk
  const PaintSequences sequences_;  // what the terminal can do, with its entry
  LookChanges look_changes_;        // the painter's
  TerminfoVariables variables_;     // the static variables as the strings sent leave them
  PaintTables tables_;              // with reverse turned over in the look of turned_
  int turned_ = -1;
  termios raw_{};  // the modes of full-screen mode
  bool have_raw_ = false;
  int terminal_device_descriptor_ = 0;                // whose modes are set
  int input_descriptor_ = 0, output_descriptor_ = 1;  // keys are read from, the screen written to
  int look_ = -1;  // the terminal's look and cursor between updates
  int row_ = -1, column_ = -1;
  // The cell and look the terminal saved (ESC 7) between updates, -1 none.
  int saved_row_ = -1, saved_column_ = -1, saved_look_ = -1;

  Frame model_;  // the screen as last presented
  Frame drawn_;  // what the terminal shows (when drawn_valid_)
  bool have_model_ = false, drawn_valid_ = false, small_ = false;
  int lines_ = 0, columns_ = 0;
  int cursor_state_ = -1;  // 0 hidden, 1 normal, 2 very visible, -1 not known
  // A steady underline and the terminal's own shape back (Ss, Se), empty
  // where it cannot; whether the underline is set now.
  std::string underline_cursor_, own_cursor_shape_;
  bool cursor_shape_set_ = false;
};

}  // namespace qm
