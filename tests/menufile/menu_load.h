// Loads a menu file written into the headless platform's in-memory files
// and keeps the table, the screen and the loader's refusal.
#pragma once

#include <optional>
#include <string>

#include "errors/internal_error.h"
#include "menufile/menu_table.h"
#include "support/console_fixture.h"

namespace qmtest {

struct MenuLoad : ConsoleFixture {
  qm::MenuTable table;
  int linesread = 0;
  std::optional<std::string> refusal;  // the FatalError message, if any
  int refusal_line = 0;                // and the line it names

  // Loads `name` as it stands in the directory.
  void load(const std::string& name = "quilmoor.mnu") {
    qm::create_menu_table(table);
    try {
      qm::load_menu_file(console, table, linesread, name);
    } catch (const qm::FatalError& e) {
      refusal = e.message;
      refusal_line = e.line;
    }
  }
  // Writes `bytes` as the menu file `name`, then loads it.
  void load(const std::string& bytes, const std::string& name) {
    dir.write(name, bytes);
    load(name);
  }
  std::string element(int position) const { return table.menulines.fetch(position); }
};

// Joins lines with CR LF after each.
inline std::string carriage_return_line_feed(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace qmtest
