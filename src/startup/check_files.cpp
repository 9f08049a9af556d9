#include "startup/check_files.h"

#include <memory>

#include "config/config_reader.h"
#include "console/console.h"
#include "core/shell.h"
#include "errors/internal_error.h"
#include "files/file_warnings.h"
#include "menufile/menu_table.h"
#include "menuscreen/navigation.h"

namespace qm {

namespace {

// Runs one step of the start; its warnings and its refusal become lines.
// False when it was refused.
template <typename Step>
bool check_one(const std::string& name, CheckReport& report, Step step) {
  FileWarnings warnings;
  std::string refusal;
  try {
    step(warnings);
  } catch (const FatalError& e) {
    refusal = name + ":" + (e.line > 0 ? std::to_string(e.line) + ":" : "") + " " + e.message;
  } catch (const InternalError& e) {
    refusal = name + ": Error: " + e.text;
  } catch (const ProgramExit& e) {
    // A fatal error of the menus (a main menu that is not there) ends the
    // program through the platform, which unwinds here.
    refusal = name + ": " + e.fatal;
  }
  for (const FileWarning& w : warnings)
    report.lines.push_back(name + ":" + std::to_string(w.line) + ": warning: " + w.message);
  if (refusal.empty()) return true;
  report.lines.push_back(refusal);
  report.passed = false;
  return false;
}

}  // namespace

CheckReport check_files(Console& console, const std::string& config_name,
                        const std::string& menu_name) {
  const std::string config = config_name.empty() ? "config.mnu" : config_name;
  const std::string menu = menu_name.empty() ? "quilmoor.mnu" : menu_name;
  CheckReport report;
  Shell shell(console);
  check_one(config, report, [&](FileWarnings& w) {
    read_config_file(console, shell.settings, shell.linesread, config, Names::AsGiven, &w);
  });
  create_menu_table(shell.menus);
  const bool loaded = check_one(menu, report, [&](FileWarnings& w) {
    load_menu_file(console, shell.menus, shell.linesread, menu, Names::AsGiven, &w);
  });
  // The first screen gathers the main menu from the table.
  if (loaded) {
    const auto nav = std::make_unique<Navigation>();
    check_one(menu, report, [&](FileWarnings&) { gathermenu(shell, *nav, 0); });
  }
  console.files.close_all();
  return report;
}

}  // namespace qm
