/*
 * Turns arguments written the POSIX way into a StartOptions. read_options has scan_options match
 * them against the kNames table, then a Reader applies the options found, in order, until one of
 * them ends the reading. A fault of the scan becomes a usage error only when no applied option
 * ended the reading first. decode_name undoes the %XX form that the two encoded options carry. The
 * last functions build the texts to print and keep no state.
 */
#include "startup/posix_options.h"

#include <cstddef>
#include <span>

#include "startup/option_scanner.h"

namespace qm {

namespace {

// In the order of the table below.
enum class OptionKind { Menu, Config, Edit, Help, Version, Check, MenuEncoded, ConfigEncoded };

// The position in this table is the meaning of an entry: apply_all casts the index of a found
// option straight to OptionKind. "menu-encoded" stands at index 6 and MenuEncoded is 6, so an
// entry added or moved here needs the same change in the enum.
const OptionName kNames[] = {
    {"menu", 'm', true, true},
    {"config", 'c', true, true},
    {"edit", 'e', false, true},
    {"help", 'h', false, true},
    {"version", 'V', false, true},
    {"check", 0, false, true},
    // Written by the shell itself, and only in full, so that they do not
    // make --men or --conf ambiguous.
    {"menu-encoded", 0, true, false},
    {"config-encoded", 0, true, false},
};

// Gathers the result while the options are applied. `check` is held apart from out.action because
// --check does not end the reading: a later --help or a fault must still be able to decide the
// action.
struct Reader {
  StartOptions out;
  bool check = false;

  // Gives back false so that apply can report an error and end the reading in one return
  // statement. Fields set by earlier options stay in `out`, but the action now says Usage.
  bool fail(const std::string& error) {
    out.action = StartOptions::Action::Usage;
    out.error = error;
    return false;
  }

  // Applies one option; false when the reading ends here (an error, or
  // --help and --version, which act where they stand).
  bool apply(OptionKind opt, const std::string& spelled, const std::string& value) {
    switch (opt) {
      case OptionKind::Menu:
      case OptionKind::Config:
      case OptionKind::MenuEncoded:
      case OptionKind::ConfigEncoded: {
        // An empty name has to be refused, since an empty out.menu or out.config stands for the
        // default file name. A repeated option overwrites the earlier one: -m a -m b leaves b.
        if (value.empty()) return fail("option '" + spelled + "' needs a file name");
        // The plain options keep the value as written, so a % in --menu=a%20b is part of the name.
        // --menu-encoded=a%20b gives "a b".
        std::string name = value;
        if ((opt == OptionKind::MenuEncoded || opt == OptionKind::ConfigEncoded) &&
            !decode_name(value, name))
          return fail("option '" + spelled + "' has a malformed %XX escape");
        (opt == OptionKind::Menu || opt == OptionKind::MenuEncoded ? out.menu : out.config) = name;
        return true;
      }
      case OptionKind::Edit: out.edit = true; return true;
      case OptionKind::Check: check = true; return true;
      // False without an error text: the action is settled, and options after this one are not
      // applied.
      case OptionKind::Help: out.action = StartOptions::Action::Help; return false;
      case OptionKind::Version: out.action = StartOptions::Action::Version; return false;
    }
    return true;
  }

  // The options found, in order; false when the reading ended among them.
  bool apply_all(const OptionScan& scanned) {
    for (const FoundOption& f : scanned.found)
      if (!apply(static_cast<OptionKind>(f.index), f.spelled, f.value)) return false;
    return true;
  }
};

// The complaint for the fault that ended a scan.
std::string fault_text(const OptionScan& scanned) {
  // The option or argument at fault, as the scan reports it, which each message quotes.
  const std::string& what = scanned.spelled;
  switch (scanned.fault) {
    case OptionScan::Fault::Unknown: return "unknown option '" + what + "'";
    case OptionScan::Fault::Ambiguous: return "option '" + what + "' is ambiguous";
    case OptionScan::Fault::NeedsValue: return "option '" + what + "' needs a file name";
    case OptionScan::Fault::TakesNoValue: return "option '" + what + "' takes no value";
    case OptionScan::Fault::Unexpected: return "unexpected argument '" + what + "'";
    case OptionScan::Fault::None: break;
  }
  return {};
}

// Gives 0 to 15 for a hexadecimal digit and -1 for another character, so decode_name can test for
// a bad digit by sign.
int hexadecimal_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// `text` and `name` must be different strings, because `name` is emptied before `text` is read. On
// false, `name` holds what was decoded before the bad escape.
bool decode_name(const std::string& text, std::string& name) {
  name.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name += text[i];
      continue;
    }
    // Both digits must lie inside the text: in "a%4" the % is at 1 and 1 + 2 is not below 3, so
    // the escape is malformed. A bad first digit makes `lo` -1 too, which leaves one test for
    // both.
    const int hi = i + 2 < text.size() ? hexadecimal_digit(text[i + 1]) : -1;
    const int lo = hi >= 0 ? hexadecimal_digit(text[i + 2]) : -1;
    if (lo < 0 || (hi == 0 && lo == 0)) return false;
    // For %2F this is 2 * 16 + 15 = 47, the byte of "/". The loop's own step passes the %, and the
    // 2 added below passes the digits.
    name += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

StartOptions read_options(const std::vector<std::string>& args) {
  const OptionScan scanned = scan_options(args, std::span<const OptionName>(kNames));
  Reader r;
  // The order decides which complaint wins. With --help --bogus the help ends apply_all with false
  // and the unknown option is never reported; an error from apply likewise stands before a later
  // fault of the scan.
  if (r.apply_all(scanned) && scanned.fault != OptionScan::Fault::None) r.fail(fault_text(scanned));
  // Done last, so that --check gives way to help, version and usage errors and changes nothing but
  // a plain run.
  if (r.out.action == StartOptions::Action::Run && r.check)
    r.out.action = StartOptions::Action::Check;
  return r.out;
}

std::string usage_line(const std::string& error) {
  return "quilmoor: " + error + " (quilmoor --help lists the options)\n";
}

std::string version_text() { return std::string("Quillmoor ") + QUILLMOOR_VERSION + "\n"; }

// Written by hand and not derived from kNames, so a change to an option there needs one here as
// well.
std::string help_text() {
  return "Usage: quilmoor [-m FILE] [-c FILE] [-e]\n"
         "       quilmoor --check [-m FILE] [-c FILE]\n"
         "       quilmoor [/m menufile] [/c configfile] [/edit]\n"
         "\n"
         "A full-screen menu shell, run by its launcher qmoor.bat, which takes the same\n"
         "arguments. When the first argument begins with \"-\" they are options, and file\n"
         "names are used exactly as written:\n"
         "  -m, --menu=FILE     the menu file (default quilmoor.mnu)\n"
         "  -c, --config=FILE   the configuration file (default config.mnu)\n"
         "  -e, --edit          enable Alt-E, the edit command\n"
         "      --check         read both files as a start does, without the screen; print\n"
         "                      each error as FILE:LINE: message, and each setting or\n"
         "                      line that does nothing as a warning; exit 0 when the\n"
         "                      menus will show\n"
         "  -h, --help          show this text\n"
         "  -V, --version       show the version\n"
         "      --menu-encoded=NAME, --config-encoded=NAME\n"
         "                      a file name with %XX for each byte other than letters,\n"
         "                      digits and . _ / + , : @ = - (the shell writes this form\n"
         "                      into the launcher line for names that need it)\n"
         "Otherwise the arguments are switches: /m name, /c name, /edit; blanks and case\n"
         "do not matter.\n"
         "\n"
         "Keys:\n"
         "  Up Down PgUp PgDn Home End  move the bar        Alt-H, F1  help pages\n"
         "  Enter, Right, a letter      choose an option    Alt-V      version\n"
         "  Esc, Left                   back, or leave      Alt-Q      leave at once\n"
         "  Alt-B  blank the screen     Alt-C  calendar     Alt-J      calculator\n"
         "  Alt-D  date and time        Alt-E  edit the menu or configuration file\n"
         "With usemouse=y the bar follows the pointer and the wheel; a left click chooses\n"
         "the option it is let go on, a right click goes back.\n"
         "\n"
         "Exit codes: 0 an option's commands are to run; 1 the user left, nothing to run,\n"
         "or a fatal error (--check: a file did not load); 2 a usage error.\n";
}

}  // namespace qm
