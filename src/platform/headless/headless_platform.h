// The headless platform: scripted keys and mouse events, a virtual clock
// that jumps over waits, files in memory, and a record of everything the
// program sent out (tones, bells, printer output, commands run, clock
// settings). The test
// suite, the benchmarks and the fuzzers run the real program on it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/screen.h"
#include "platform/headless/memory_file_system.h"

namespace qm {

// The script ran out while the program waited without a time limit.
struct ScriptExhausted {};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  // Script. Each event may come after a delay of virtual milliseconds,
  // counted from the moment the program starts waiting for it.
  void key(uint16_t code, int64_t after_milliseconds = 0);
  void keys(const std::string& text);  // one key per character
  // A character beyond ASCII as a terminal's key decoder gives it: the code
  // page's key (or key::kUnicode) with the character.
  void character(char32_t cp, int64_t after_milliseconds = 0);
  // A pointer report: the buttons down; those not down in the report
  // before are pressed by this one, others are held from before.
  void mouse(int row, int col, unsigned buttons, int64_t after_milliseconds = 0);
  // Any event as it is, such as one a terminal's bytes decode to.
  void event(const InputEvent& e, int64_t after_milliseconds = 0);
  std::size_t pending() const { return script_.size(); }
  // Virtual time the program may wait with the script run out before
  // ScriptExhausted ends it: a shell left idle would otherwise wait forever.
  int64_t idle_limit_milliseconds = int64_t{3600} * 1000;

  // Virtual clock.
  void set_now(const LocalTime& t);
  LocalTime clock_now() const;
  int64_t virtual_milliseconds() const { return milliseconds_; }

  // Configuration.
  bool colour = true;
  bool has_mouse = false;
  bool printer_is_ready = false;
  ClockSet clock_answer = ClockSet::Done;
  std::vector<std::pair<std::string, std::string>> env;
  // The files, in memory only.
  MemoryFileSystem files;
  // Called for run_command; returns its exit status (default 0).
  std::function<int(const std::string&)> on_run;

  // Record.
  struct Tone {
    int hz, hundredths;
  };
  std::vector<Tone> tones;
  int bells = 0;
  std::string printed;
  std::vector<std::string> commands;
  std::vector<std::string> told_launcher;  // each batch handed to the launcher
  int presents = 0;
  bool tracking = false;  // pointer reports asked for
  bool finished = false;
  struct KeptEnding {
    bool cleared = false;
    std::string fatal, note;
  };
  KeptEnding ending;  // how the program ended, as finish was told
  Screen last;        // the screen as last presented
  // When set, every presented screen is kept, in order.
  bool keep_snapshots = false;
  std::vector<Screen> snapshots;
  // When set, the screen as last presented is kept each time a scripted
  // event is handed over: what the user saw when pressing that key.
  bool keep_input_screens = false;
  std::vector<Screen> input_screens;

  // Platform.
  void present(const Screen& screen) override;
  InputEvent wait_input(int64_t milliseconds) override;
  int64_t steady_milliseconds() override { return milliseconds_; }
  LocalTime now() override { return clock_now(); }
  ClockSet set_date(int year, int month, int day) override;
  ClockSet set_time(int hour, int minute, int second) override;
  void tone(int hz, int hundredths) override;
  void bell() override { ++bells; }
  int run_command(const std::string& commandline) override;
  std::string environment(const std::string& name) override;
  FileSystem& file_system() override { return files; }
  void tell_launcher(const std::string& batch) override { told_launcher.push_back(batch); }
  bool printer_ready() override { return printer_is_ready; }
  bool printer_write(const std::string& bytes) override;
  bool colour_display() override { return colour; }
  bool mouse_present() override { return has_mouse; }
  void track_mouse(bool on) override { tracking = on; }
  void finish(const Screen& screen, const Ending& how) override;
  [[noreturn]] void end(const Screen& screen, const Ending& how, int code) override;

 private:
  struct Scripted {
    InputEvent event;
    int64_t after;
  };
  std::deque<Scripted> script_;
  int64_t milliseconds_ = 0;        // virtual steady clock
  int64_t epoch_milliseconds_ = 0;  // local time at milliseconds_ == 0, in ms since 1 January 1970
  int64_t wait_start_ = -1;         // when the program began waiting for the head of the script
  int64_t idle_since_ = -1;         // when the script ran out
  // The buttons of the last pointer report scripted.
  unsigned scripted_buttons_ = 0;
};

// A dump of the screen for reading in a failed test: 25 rows of text (the
// code-page bytes as they are), then 25 rows of attributes (two hex digits
// per cell).
std::string screen_dump(const Screen& screen);

}  // namespace qm
