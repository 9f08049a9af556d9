/*
 * Tries out the configuration and menu files by loading them with the ordinary readers into tables
 * that are then dropped, keeping only the error texts. Each file runs in its own checkone, so a
 * failure in the first does not stop the second.
 */
#include "startup/checkfiles.h"

#include "config/configreader.h"
#include "config/settings.h"
#include "console/console.h"
#include "console/internalerror.h"
#include "menufile/menutable.h"

namespace qm {

namespace {

// A reader stops at its first throw, so a file adds at most one message.
template <typename Read>
void checkone(const std::string& name, std::vector<std::string>& errors, Read read) {
  try {
    read();
  } catch (const FatalError& e) {
    errors.push_back(name + ":" + (e.line > 0 ? std::to_string(e.line) + ":" : "") + " " +
                     e.message);
  } catch (const InternalError& e) {
    errors.push_back(name + ": Error: " + e.text);
  }
}

}  // namespace

std::vector<std::string> checkfiles(Console& console, const std::string& configname,
                                    const std::string& menuname) {
  const std::string config = configname.empty() ? "config.mnu" : configname;
  const std::string menu = menuname.empty() ? "quilmoor.mnu" : menuname;
  std::vector<std::string> errors;
  int linesread = 0;
  Settings settings;
  checkone(config, errors,
           [&] { readconfigfile(console, settings, linesread, config, Names::AsGiven); });
  MenuTable table;
  createmenutable(table);
  checkone(menu, errors, [&] { loadmenufile(console, table, linesread, menu, Names::AsGiven); });
  console.files.closeall();
  return errors;
}

}  // namespace qm
