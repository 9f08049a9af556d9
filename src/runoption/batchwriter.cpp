#include "runoption/batchwriter.h"

#include <string>
#include <string_view>

#include "console/text.h"
#include "runoption/password.h"
#include "startup/exit.h"
#include "startup/shell.h"

namespace qm {

namespace {

std::string_view withouttrailingblanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

// A text that calls the launcher: more than four characters, and the
// launcher name begins with its first five, case for case.
bool callslauncher(const std::string& text, const std::string& launcher) {
  return text.size() > 4 && launcher.compare(0, 5, text, 0, 5) == 0;
}

char statementletter(std::string_view element) {
  if (element.size() < 5) return '\0';
  const char c = element[4];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void writebatch(Shell& shell, int option) {
  Console& console = shell.console;
  const Settings& settings = shell.settings;
  RunState& run = shell.run;
  const MenuTable& table = shell.menus;
  const std::string& launcher = settings.autobatname;

  run.nothingtorun = settings.autoreturn == 0;
  const int file = console.files.create(settings.autotempbat);
  if (file == 0)
    fatalerror(shell, "unable to create temporary batch file " + trim(settings.autotempbat));

  // The current text is that of the B or P statement last looked at; the
  // previous one is what it was before the last element examined.
  std::string current(7, ' ');
  std::string previous = current;
  for (int n = option + 1; n <= table.menulinecount; ++n) {
    const std::string_view element = table.menulines.view(n);
    const char letter = statementletter(element);
    previous = current;
    if (letter == 'M') continue;  // MB, ME and MS lines are passed over
    current = element.size() > 6 ? trim(element.substr(6)) : std::string();
    if (letter == 'P') {
      std::string entry;
      getpassword(console, entry, false, 10, true);
      if (foldpassword(entryinfile(entry, table.utf8)) != foldpassword(current)) {
        run.accessdenied = true;
        break;
      }
    } else if (letter == 'B') {
      run.nothingtorun = false;
      // A call of the launcher itself ends the commands: the closing line
      // below takes its place.
      if (current.size() > 4 &&
          withouttrailingblanks(std::string_view(current).substr(0, 5)) ==
              withouttrailingblanks(launcher))
        break;
      console.files.writeline(file, current);
    } else {
      break;  // the next option or a link line
    }
  }

  // The closing line starts the launcher again on the same two files.
  // With autoreturn a last command that calls the launcher is kept as the
  // closing line (it may carry switches of its own); any other text, even an
  // empty or short one, gives way to the launcher name.
  if (settings.autoreturn != 0 && !callslauncher(previous, launcher)) previous = launcher;
  std::string closing = previous;
  if (callslauncher(closing, launcher)) {
    if (closing.find("/m") == std::string::npos) closing = launcher + " /m" + run.menufilename;
    if (closing.find("/c") == std::string::npos) closing += " /c" + run.configfilename;
    console.files.writeline(file, closing);
  }

  console.files.close(file);
  // After a refused password no command of the option may run.
  if (run.accessdenied) deletefile(settings.autotempbat);
}

}  // namespace qm
