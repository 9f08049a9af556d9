// Feeds arbitrary bytes to the menu loader as a menu file. A loader refusal
// or an internal error of the services is an expected outcome; anything
// else (a crash, a sanitizer report, another exception) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "errors/internal_error.h"
#include "menufile/menu_table.h"
#include "platform/headless/headless_platform.h"
#include "support/list_lines.h"
#include "text/utf8.h"

namespace {

constexpr const char* kPath = "fuzz.mnu";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  qm::HeadlessPlatform platform;
  platform.files.put(kPath, std::string(reinterpret_cast<const char*>(data), size));
  qm::Console console(platform);
  qm::MenuTable table;
  int linesread = 0;
  try {
    qm::create_menu_table(table);
    qm::load_menu_file(console, table, linesread, kPath);
    // A loaded table: its menu lines, each at most 64 characters (a UTF-8
    // file's commands keep their bytes, so count its characters), then
    // exactly three sentinels.
    const auto& lines = qmtest::list_lines(table.menulines);
    if (table.menulinecount < 0 || table.menulinecount > 1000 ||
        lines.size() != static_cast<std::size_t>(table.menulinecount) + 3)
      __builtin_trap();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool sentinel = i >= static_cast<std::size_t>(table.menulinecount);
      const std::size_t length = table.utf8 ? qm::utf8_to_cp437(lines[i]).size() : lines[i].size();
      if (sentinel ? lines[i] != " " : (length < 6 || length > 64)) __builtin_trap();
    }
    if (table.curmenu != -1 || table.mbcount != table.mecount) __builtin_trap();
  } catch (const qm::FatalError&) {
    return 0;
  } catch (const qm::InternalError&) {
    return 0;
  }
  // Every "MB" element of a loaded table parses, as the menu lookup parses
  // it later, into a location on the screen.
  for (const std::string& e : qmtest::list_lines(table.menulines)) {
    if (e.size() < 6 || !(e.compare(4, 2, "MB") == 0 || e.compare(4, 2, "mb") == 0)) continue;
    try {
      qm::parse_menu_location(table, e.substr(4));
    } catch (const qm::FatalError&) {
      __builtin_trap();
    }
    const auto& loc = table.menuloc;
    if (loc[0] < 2 || loc[0] > 20 || loc[1] < 1 || loc[1] > 70 || loc[0] + loc[2] > 21)
      __builtin_trap();
  }
  return 0;
}
