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
#include "platform/terminal/input/escape_delay.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/paint/colours.h"
#include "platform/terminal/paint/update_planner.h"
#include "platform/terminal/posix_file_system.h"

namespace qm {

class TerminalPlatform : public Platform {
 public:
  // Takes over the terminal on standard input and output, or /dev/tty when
  // either is not a terminal; with no terminal at all the program ends with
  // a message and exit code 1.
  TerminalPlatform();
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  void present(const Screen& screen) override;
  InputEvent waitinput(int64_t millis) override;
  int64_t steadymillis() override;
  LocalTime now() override;
  ClockSet setdate(int year, int month, int day) override;
  ClockSet settime(int hour, int minute, int second) override;
  void tone(int hz, int hundredths) override;
  void bell() override;
  int runcommand(const std::string& commandline) override;
  std::string environment(const std::string& name) override;
  FileSystem& filesystem() override { return files_; }
  bool printerready() override;
  bool printerwrite(const std::string& bytes) override;
  bool colourdisplay() override { return depth_ != ColourDepth::Mono; }
  bool mousepresent() override { return mouseavailable_; }
  void trackmouse(bool on) override;
  void finish(const Screen& screen, const Ending& how) override;
  [[noreturn]] void end(const Screen& screen, const Ending& how, int code) override;

 private:
  // What was last presented: cells, border and cursor.
  struct Frame {
    std::array<Cell, kRows * kCols> cells{};
    uint8_t border = 0;
    int cursorrow = 0, cursorcol = 0;
    bool cursorvisible = false;
    int cursorshape = 1;       // 1 normal, 2 very visible
    int leaveout = kRows - 2;  // the body row 24 lines leave out (rowtoleaveout)
    int turned = -1;           // the attribute in reverse turned over (turnedattr)
  };

  void draw(bool full);
  // Where the screen as last presented stands on the terminal now.
  Placement placement() const { return placescreen(lines_, cols_, model_.leaveout); }
  void redraw();
  void drawtoosmall(Painter& p);
  void setcursor(Painter& p, int want);
  void send(const std::string& bytes);
  // Raw mode, made from the terminal's modes `t`.
  void setmodes(termios t);
  void servicesignals();
  // The steps of waitinput: whether a decoded event may act (Ctrl-L
  // repaints, the size notice drops everything), how long the poll may
  // sleep, the poll on the terminal and the signal pipe, the read, and
  // whether a quiet poll has used up the wait's time.
  enum class Polled { Input, Quiet, Interrupted };
  bool admit(InputEvent& e);
  int64_t polltimeout(int64_t start, int64_t millis, int64_t now) const;
  Polled pollinput(int64_t timeout);
  void readterminal();
  bool timeisup(int64_t start, int64_t millis);
  void repaint();
  void leavescreen();
  void enterscreen();
  void setrestoresequence();
  std::string modesreset() const;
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
  ColourDepth depth_ = ColourDepth::Mono;
  KeyDecoder decoder_;
  int64_t lastbyte_ = 0;                // steady time of the last input byte
  int64_t escapedelay_ = kEscapeDelay;  // a lone ESC is Esc after this many ms
  int64_t quietat_ = -1000;             // steady time of the last wait that found no input
  int wakefd_ = -1;                     // resize and continue notices
  bool mouseon_ = false, mouseavailable_ = false;
  bool meta_ = false;  // xterm's Meta-sends-Escape set by us
  int64_t lastbell_ = -1000000;
  int console_ = -1;  // 1: a Linux virtual console (tones), 0: not, -1: not known yet

  PosixFileSystem files_;                   // the real disk
  std::shared_ptr<TerminalCaps> terminal_;  // its entry, shared with caps_
  PaintCaps caps_;
  PaintTables tables_;  // with reverse turned over in the look of turned_
  int turned_ = -1;
  termios raw_{};  // the modes of full-screen mode
  bool haveraw_ = false;
  int ttyfd_ = 0;             // whose modes are set
  int infd_ = 0, outfd_ = 1;  // keys are read from, the screen written to
  int look_ = -1;             // the terminal's look and cursor between updates
  int row_ = -1, col_ = -1;

  Frame model_;  // the screen as last presented
  Frame drawn_;  // what the terminal shows (when drawnvalid_)
  bool havemodel_ = false, drawnvalid_ = false, small_ = false;
  int lines_ = 0, cols_ = 0;
  int cursorstate_ = -1;  // 0 hidden, 1 normal, 2 very visible, -1 not known
};

}  // namespace qm
