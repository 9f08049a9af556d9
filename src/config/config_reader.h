// Reads the configuration file of key=value lines into the settings record.
#pragma once

#include <string>

#include "config/settings.h"
#include "files/file_warnings.h"
#include "files/text_file.h"

namespace qm {

class Console;

// Defaults of the display kind first, then the file's values, then the
// derived colours. A missing file leaves the defaults. A line that is neither
// skipped nor holds "=" raises a FatalError with its line number. `linesread`
// counts every line and is shown at row 11, column 46 (3 wide). With
// `warnings`, each line whose value is taken but does not do what it says
// (a colour that is no colour name or that its setting cannot show, a frame
// type that is no style, a yes/no value that is neither) is noted there.
void read_config_file(Console& console, Settings& settings, int& linesread,
                      const std::string& file_name, Names names = Names::Dos,
                      FileWarnings* warnings = nullptr);

}  // namespace qm
