// Runs the whole program on the headless platform with an arbitrary menu
// file and a script of keys and mouse events taken from the input. The
// program may refuse the file or end any way it likes; an internal error of
// the services (an "Error: " message in the error box), a crash or a
// sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "startup/program_entry.h"

namespace {

// The keys a user may press in the menus and in the calendar, the
// calculator and the date box over them.
constexpr uint16_t kKeys[] = {
    qm::key::kEnter,
    qm::key::kEsc,
    qm::key::kUp,
    qm::key::kDown,
    qm::key::kLeft,
    qm::key::kRight,
    qm::key::kPgUp,
    qm::key::kPgDn,
    qm::key::kHome,
    qm::key::kEnd,
    qm::key::kAltB,
    qm::key::kAltH,
    qm::key::kAltV,
    qm::key::kAltQ,
    qm::key::kF1,
    qm::key::kAltC,
    qm::key::kAltD,
    qm::key::kAltE,
    qm::key::kAltJ,
    qm::key::kBackspace,
    'a',
    'b',
    'c',
    'z',
    'A',
    'B',
    'Z',
    ' ',
    '1',
    qm::key::kF2,
    qm::key::kCtrlPgUp,
    qm::key::kCtrlPgDn,
    qm::key::kCtrlLeft,
    qm::key::kCtrlRight,
    qm::key::kF3,
    '+',
    '-',
    '*',
    '/',
    '=',
    '.',
    'v',
    'h',
    'p',
    'd',
    'l',
    'i',
    'r',
    '9',
    qm::key::kF4,
};

}  // namespace

// Input: one byte of flags, one byte giving the number of script events,
// two bytes per event, then the menu file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned flags = data[0];
  const std::size_t events = data[1] % 48;
  if (size < 2 + 2 * events) return 0;
  const uint8_t* script = data + 2;
  const std::string menu(reinterpret_cast<const char*>(script + 2 * events), size - 2 - 2 * events);

  // Names without a directory: a value on the command line ends at a "/".
  const std::string menu_path = "fuzz.mnu", config_path = "fuzz.cfg", batch_path = "fuzz.bat";
  std::string config = "autotempbat=" + batch_path + "\r\n";
  if (flags & 1) config += "usemouse=yes\r\n";
  if (flags & 2) config += "autoreturn=no\r\n";
  if (flags & 4) config += "savescreentime=2\r\n";
  if (flags & 8) config += "exitpassword=x\r\n";

  // The files are in memory: nothing reaches the disk.
  qm::HeadlessPlatform platform;
  platform.files.put(menu_path, menu);
  platform.files.put(config_path, config);
  platform.has_mouse = (flags & 1) != 0;
  platform.colour = (flags & 16) == 0;
  platform.idle_limit_milliseconds = 20000;
  for (std::size_t i = 0; i < events; ++i) {
    const uint8_t a = script[2 * i], b = script[2 * i + 1];
    if (a >= 0xF0)  // a pointer event: row, column and buttons from the two bytes
      platform.mouse(b % 25, (b * 7) % 80, a & 3u, 100);
    else platform.key(kKeys[a % (sizeof kKeys / sizeof kKeys[0])], b % 4 == 0 ? 1000 : 1);
  }

  qm::Console console(platform);
  try {
    qm::program_entry(console, "/edit /m" + menu_path + " /c" + config_path);
  } catch (const qm::ScriptExhausted&) {
  }
  // The error box of the run-time error hook: its message row begins with
  // "Error: " right inside the box's left side.
  if (platform.finished && console.screen.row_text(11).find("\xDB Error: ") != std::string::npos &&
      console.screen.row_text(9).find("\xDB\xDF") != std::string::npos)
    __builtin_trap();

  return 0;
}
