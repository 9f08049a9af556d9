#include "runoption/batch_writer.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/exit.h"
#include "core/shell.h"
#include "files/file_system.h"
#include "runoption/launcher_line.h"
#include "runoption/password.h"
#include "text/text.h"

namespace qm {

namespace {

std::string_view without_trailing_blanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

// A text that calls the launcher: more than four characters, and the
// launcher name begins with its first five, case for case.
bool calls_launcher(const std::string& text, const std::string& launcher) {
  return text.size() > 4 && launcher.compare(0, 5, text, 0, 5) == 0;
}

// The batch file may stand in a folder other users can write to, and the
// launcher runs what it holds: only a regular file of the user's own with
// no other name is written (a planted symbolic link is refused on opening).
bool safe_batch_file(const std::optional<FileFacts>& f) {
  return f && f->kind == FileKind::Regular && f->links == 1 && f->mine;
}

char statement_letter(std::string_view element) {
  if (element.size() < 5) return '\0';
  const char c = element[4];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

BatchOutcome writebatch(Shell& shell, int option, std::string* written) {
  Console& console = shell.console;
  const Settings& settings = shell.settings;
  const RunState& run = shell.run;
  const MenuTable& table = shell.menus;
  const std::string& launcher = settings.autobatname;

  bool nothingtorun = !settings.autoreturn;
  bool denied = false;
  // Written over the old bytes and cut to length: never missing on the way.
  const int file = console.files.overwrite(settings.autotempbat);
  if (file == 0 || !safe_batch_file(console.files.facts(file))) {
    console.files.discard(file);  // untouched
    fatalerror(shell, "unable to create temporary batch file " + trim(settings.autotempbat));
  }
  // What the file is given, kept for the launcher as well.
  std::string bytes;
  const auto write_line = [&](const std::string& line) {
    console.files.write_line(file, line);
    bytes += "\r\n";
    bytes += line;
  };

  // The current text is that of the B or P statement last looked at; the
  // previous one is what it was before the last element examined.
  std::string current(7, ' ');
  std::string previous = current;
  for (int n = option + 1; n <= table.menulinecount; ++n) {
    const std::string_view element = table.menulines.view(n);
    const char letter = statement_letter(element);
    previous = current;
    if (letter == 'M') continue;  // MB, ME and MS lines are passed over
    current = element.size() > 6 ? trim(element.substr(6)) : std::string();
    if (letter == 'P') {
      if (fold_password(entry_in_file(ask_password(console), table.utf8)) !=
          fold_password(current)) {
        denied = true;
        break;
      }
    } else if (letter == 'B') {
      nothingtorun = false;
      // A call of the launcher itself ends the commands: the closing line
      // below takes its place.
      if (current.size() > 4 && without_trailing_blanks(std::string_view(current).substr(0, 5)) ==
                                    without_trailing_blanks(launcher))
        break;
      write_line(current);
    } else {
      break;  // the next option or a link line
    }
  }

  // The closing line starts the launcher again on the same two files.
  // With autoreturn a last command that calls the launcher is kept as the
  // closing line (it may carry switches of its own); any other text, even an
  // empty or short one, gives way to the launcher name.
  if (settings.autoreturn && !calls_launcher(previous, launcher)) previous = launcher;
  std::string closing = previous;
  if (calls_launcher(closing, launcher)) {
    if (run.names_as_given && closing.find("/m") == std::string::npos) {
      // Names given as options go back as options, written as they are.
      closing = launcher + launcher_options(run.menufilename, run.configfilename, run.editmode);
    } else {
      if (closing.find("/m") == std::string::npos) closing = launcher + " /m" + run.menufilename;
      if (closing.find("/c") == std::string::npos) closing += " /c" + run.configfilename;
      // The edit command stays enabled for the rounds that follow.
      if (run.editmode && closing.find("/edit") == std::string::npos) closing += " /edit";
    }
    write_line(closing);
  }

  console.files.close(file);
  // After a refused password no command of the option may run.
  if (denied) {
    delete_file(console.file_system, settings.autotempbat);
    return BatchOutcome::Denied;
  }
  if (written != nullptr) *written = std::move(bytes);
  return nothingtorun ? BatchOutcome::NothingToRun : BatchOutcome::Run;
}

}  // namespace qm
