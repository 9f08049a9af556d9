#include "startup/posix_options.h"

#include <cstddef>

namespace qm {

namespace {

enum class Opt { Menu, Config, Edit, Help, Version, Check, MenuEncoded, ConfigEncoded };

struct LongOption {
  const char* name;
  bool takesname;
  Opt opt;
  bool shortens = true;  // may be given by the start of its name
};

const LongOption kLong[] = {
    {"menu", true, Opt::Menu},
    {"config", true, Opt::Config},
    {"edit", false, Opt::Edit},
    {"help", false, Opt::Help},
    {"version", false, Opt::Version},
    {"check", false, Opt::Check},
    // Written by the shell itself, and only in full, so that they do not
    // make --men or --conf ambiguous.
    {"menu-encoded", true, Opt::MenuEncoded, false},
    {"config-encoded", true, Opt::ConfigEncoded, false},
};

struct Reader {
  StartOptions out;
  bool check = false;

  bool fail(const std::string& error) {
    out.action = StartOptions::Action::Usage;
    out.error = error;
    return false;
  }

  // Applies one option; false when the reading ends here (an error, or
  // --help and --version, which act where they stand).
  bool apply(Opt opt, const std::string& spelled, const std::string& value) {
    switch (opt) {
      case Opt::Menu:
      case Opt::Config:
      case Opt::MenuEncoded:
      case Opt::ConfigEncoded: {
        if (value.empty()) return fail("option '" + spelled + "' needs a file name");
        std::string name = value;
        if ((opt == Opt::MenuEncoded || opt == Opt::ConfigEncoded) && !decodename(value, name))
          return fail("option '" + spelled + "' has a malformed %XX escape");
        (opt == Opt::Menu || opt == Opt::MenuEncoded ? out.menu : out.config) = name;
        return true;
      }
      case Opt::Edit: out.edit = true; return true;
      case Opt::Check: check = true; return true;
      case Opt::Help: out.action = StartOptions::Action::Help; return false;
      case Opt::Version: out.action = StartOptions::Action::Version; return false;
    }
    return true;
  }
};

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool decodename(const std::string& text, std::string& name) {
  name.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name += text[i];
      continue;
    }
    const int hi = i + 2 < text.size() ? hexdigit(text[i + 1]) : -1;
    const int lo = hi >= 0 ? hexdigit(text[i + 2]) : -1;
    if (lo < 0 || (hi == 0 && lo == 0)) return false;
    name += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

StartOptions readoptions(const std::vector<std::string>& args) {
  Reader r;
  std::size_t i = 0;
  auto next = [&](std::string& value) {
    if (i + 1 >= args.size()) return false;
    value = args[++i];
    return true;
  };
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      if (i + 1 < args.size()) r.fail("unexpected argument '" + args[i + 1] + "'");
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      r.fail("unexpected argument '" + arg + "'");
      break;
    }

    if (arg[1] == '-') {
      const std::size_t eq = arg.find('=');
      const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      // An exact name, or the one option the shortened name begins.
      const LongOption* found = nullptr;
      int prefixes = 0;
      for (const LongOption& o : kLong) {
        const std::string full = o.name;
        if (full == name) {
          found = &o;
          prefixes = 1;
          break;
        }
        if (o.shortens && full.compare(0, name.size(), name) == 0) {
          found = &o;
          ++prefixes;
        }
      }
      if (prefixes == 0) {
        r.fail("unknown option '--" + name + "'");
        break;
      }
      if (prefixes > 1) {
        r.fail("option '--" + name + "' is ambiguous");
        break;
      }
      const std::string spelled = std::string("--") + found->name;
      std::string value;
      if (found->takesname) {
        if (eq != std::string::npos) value = arg.substr(eq + 1);
        else if (!next(value)) {
          r.fail("option '" + spelled + "' needs a file name");
          break;
        }
      } else if (eq != std::string::npos) {
        r.fail("option '" + spelled + "' takes no value");
        break;
      }
      if (!r.apply(found->opt, spelled, value)) break;
      continue;
    }

    // One or more short options; -m and -c take the rest of the argument
    // or the next one.
    bool going = true;
    for (std::size_t k = 1; going && k < arg.size(); ++k) {
      const char c = arg[k];
      const std::string spelled = std::string("-") + c;
      if (c == 'm' || c == 'c') {
        std::string value;
        if (k + 1 < arg.size()) value = arg.substr(k + 1);
        else if (!next(value)) {
          going = r.fail("option '" + spelled + "' needs a file name");
          break;
        }
        going = r.apply(c == 'm' ? Opt::Menu : Opt::Config, spelled, value);
        break;
      }
      if (c == 'e') going = r.apply(Opt::Edit, spelled, {});
      else if (c == 'h') going = r.apply(Opt::Help, spelled, {});
      else if (c == 'V') going = r.apply(Opt::Version, spelled, {});
      else going = r.fail("unknown option '" + spelled + "'");
    }
    if (!going) break;
  }
  if (r.out.action == StartOptions::Action::Run && r.check)
    r.out.action = StartOptions::Action::Check;
  return r.out;
}

std::string usageline(const std::string& error) {
  return "quilmoor: " + error + " (quilmoor --help lists the options)\n";
}

std::string versiontext() { return std::string("Quillmoor ") + QUILLMOOR_VERSION + "\n"; }

std::string helptext() {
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
         "                      each error as FILE:LINE: message; exit 0 when both load\n"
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
         "\n"
         "Exit codes: 0 an option's commands are to run; 1 the user left, nothing to run,\n"
         "or a fatal error (--check: a file did not load); 2 a usage error.\n";
}

}  // namespace qm
