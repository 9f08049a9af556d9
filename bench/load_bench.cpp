// In-process benchmarks of the start-up path: reading a configuration file
// of all 27 keys plus a menu file of 1000 menu lines, refusing a file of
// 100,000 (bench/load_instructions.py counts their instructions with
// callgrind), and the screen model's
// box with shadow plus save and restore of the whole screen.
#include <benchmark/benchmark.h>

#include <string>

#include "config/config_reader.h"
#include "console/console.h"
#include "console/screen.h"
#include "errors/internal_error.h"
#include "menufile/menu_table.h"
#include "platform/headless/headless_platform.h"

namespace {

const char* kConfig =
    "savescreentime=300\r\nusedosvideo=n\r\nexitclear=n\r\nforcedate=n\r\nusemouse=y\r\n"
    "mousespeed2=1\r\nmousespeed=64\r\nscreentextchar=<\xB1>\r\nmenubarforecolor=light_blue\r\n"
    "menubarbackcolor=white\r\nscreenforecolor=light_grey\r\nscreenbackcolor=blue\r\n"
    "editpassword=\r\nexitpassword=\r\nmenuforecolor=yellow\r\nmenubackcolor=cyan\r\n"
    "boxframecolor=light_magenta\r\nboxbackcolor=cyan\r\ntopbarcolor=cyan\r\n"
    "bottombarcolor=cyan\r\nbordercolor=cyan\r\ntopbartext=My menus\r\n"
    "autotempbat=mnutemp.bat\r\nautobatname=qmoor.bat\r\neditor=vi\r\nautoreturn=y\r\n"
    "frametype=double\r\n";

// 1000 menu lines: 50 menus of 20 lines (MB, 6 options with a message and
// a batch line each, ME).
std::string big_menu() {
  std::string m;
  for (int menu = 0; menu < 50; ++menu) {
    m += "MB 5 10\r\n";
    for (int o = 0; o < 6; ++o) {
      m += "O Option number " + std::to_string(o) + " of menu " + std::to_string(menu) + "\r\n";
      m += "MS The message of this option, shown on the bottom bar\r\n";
      m += "B echo running option " + std::to_string(o) + "\r\n";
    }
    m += "ME\r\n";
  }
  return m;
}

void BM_LoadConfigAndThousandMenuLines(benchmark::State& state) {
  // The files are in memory: this measures the readers, not the disk.
  qm::HeadlessPlatform platform;
  platform.files.put("config.mnu", kConfig);
  platform.files.put("quilmoor.mnu", big_menu());
  qm::Console console(platform);
  qm::Settings settings;
  qm::MenuTable table;
  try {
    for (auto _ : state) {
      int linesread = 0;
      qm::read_config_file(console, settings, linesread, "config.mnu");
      qm::create_menu_table(table);
      qm::load_menu_file(console, table, linesread, "quilmoor.mnu");
      benchmark::DoNotOptimize(table.menulinecount);
    }
  } catch (const qm::FatalError& e) {
    state.SkipWithError(e.message.c_str());
    return;
  }
  if (table.menulinecount != 1000) state.SkipWithError("expected 1000 menu lines");
}
BENCHMARK(BM_LoadConfigAndThousandMenuLines)->Unit(benchmark::kMicrosecond);

// A file of 100,000 batch lines in one block: refused at its 1001st menu
// line, without the rest being read.
void BM_RefuseHundredThousandMenuLines(benchmark::State& state) {
  qm::HeadlessPlatform platform;
  std::string m = "MB 5 10\r\nO Option\r\n";
  for (int i = 0; i < 100000; ++i) m += "B echo running the option\r\n";
  platform.files.put("quilmoor.mnu", m + "ME\r\n");
  qm::Console console(platform);
  qm::MenuTable table;
  for (auto _ : state) {
    int linesread = 0;
    qm::create_menu_table(table);
    try {
      qm::load_menu_file(console, table, linesread, "quilmoor.mnu");
      state.SkipWithError("the file was not refused");
      return;
    } catch (const qm::FatalError& e) {
      benchmark::DoNotOptimize(e.line);
    }
  }
}
BENCHMARK(BM_RefuseHundredThousandMenuLines)->Unit(benchmark::kMicrosecond);

void BM_BoxWithShadowSaveRestoreWholeScreen(benchmark::State& state) {
  qm::Screen screen;
  const std::string frame = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";
  for (auto _ : state) {
    const int h = screen.save_region(qm::Rectangle{0, 0, 24, 79});
    screen.box(qm::Rectangle{0, 0, 24, 79}, frame, " ", 0x5F, 0x3E,
               qm::kShadowRight | qm::kShadowBottom);
    screen.restore_region(h);
    benchmark::DoNotOptimize(screen.at(12, 40));
  }
}
BENCHMARK(BM_BoxWithShadowSaveRestoreWholeScreen);

}  // namespace
