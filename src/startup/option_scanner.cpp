#include "startup/option_scanner.h"

#include <getopt.h>

namespace qm {

namespace {

// What getopt_long returns for the long name at an index: above every
// letter, so that a long name and its letter are told apart.
constexpr int kLongBase = 256;

// The argument vector as getopt_long takes it, over copies of the
// arguments, with a program name in front.
struct ArgumentVector {
  std::vector<std::string> text;
  std::vector<char*> argv;

  explicit ArgumentVector(const std::vector<std::string>& args) : text(1, "quilmoor") {
    text.insert(text.end(), args.begin(), args.end());
    for (std::string& t : text) argv.push_back(t.data());
    argv.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(text.size()); }
};

// "+" keeps the arguments in their order and stops at the first that is no
// option; ":" tells a missing value apart from an unknown option.
std::string short_options(std::span<const OptionName> names) {
  std::string shorts = "+:";
  for (const OptionName& n : names) {
    if (n.letter == 0) continue;
    shorts += n.letter;
    if (n.takes_value) shorts += ':';
  }
  return shorts;
}

// Only the names that shorten: the others are taken in full after
// getopt_long has called them unknown, so that they make no shortened name
// ambiguous.
std::vector<option> long_options(std::span<const OptionName> names) {
  std::vector<option> longs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].shortens) continue;
    longs.push_back({names[i].name, names[i].takes_value ? required_argument : no_argument, nullptr,
                     kLongBase + static_cast<int>(i)});
  }
  longs.push_back({nullptr, 0, nullptr, 0});
  return longs;
}

// The table index and the spelling of what getopt_long returned or put in
// optopt: a letter, or a long name's code.
FoundOption named(std::span<const OptionName> names, int code) {
  FoundOption f;
  if (code >= kLongBase) {
    f.index = static_cast<std::size_t>(code - kLongBase);
    f.spelled = std::string("--") + names[f.index].name;
    return f;
  }
  f.spelled = std::string("-") + static_cast<char>(code);
  while (f.index < names.size() && names[f.index].letter != code) ++f.index;
  return f;
}

bool fail(OptionScan& scan, OptionScan::Fault fault, const std::string& spelled) {
  scan.fault = fault;
  scan.spelled = spelled;
  return false;
}

// The table index of a name taken only in full, or the table's size.
std::size_t in_full_only(std::span<const OptionName> names, const std::string& name) {
  std::size_t i = 0;
  while (i < names.size() && (names[i].shortens || name != names[i].name)) ++i;
  return i;
}

// How many shortening names begin with `start`.
int begun(std::span<const OptionName> names, const std::string& start) {
  int count = 0;
  for (const OptionName& n : names)
    if (n.shortens && std::string(n.name).compare(0, start.size(), start) == 0) ++count;
  return count;
}

// A long option getopt_long did not know, the argument before optind: a
// name taken only in full is found here, with its value from "=VALUE" or
// the next argument; any other is unknown or, when it begins more than one
// shortening name, ambiguous. False at a fault.
bool take_in_full(OptionScan& scan, std::span<const OptionName> names, const ArgumentVector& args) {
  const std::string& arg = args.text[static_cast<std::size_t>(optind - 1)];
  const std::size_t eq = arg.find('=');
  const bool given = eq != std::string::npos;
  const std::string name = arg.substr(2, given ? eq - 2 : std::string::npos);
  const std::size_t i = in_full_only(names, name);
  if (i == names.size())
    return fail(scan,
                begun(names, name) > 1 ? OptionScan::Fault::Ambiguous : OptionScan::Fault::Unknown,
                "--" + name);
  FoundOption f{i, "--" + name, {}};
  if (!names[i].takes_value) {
    if (given) return fail(scan, OptionScan::Fault::TakesNoValue, f.spelled);
  } else if (given) {
    f.value = arg.substr(eq + 1);
  } else if (optind < args.argc()) {
    f.value = args.text[static_cast<std::size_t>(optind++)];
  } else {
    return fail(scan, OptionScan::Fault::NeedsValue, f.spelled);
  }
  scan.found.push_back(f);
  return true;
}

// One step of the scan; false when the scan has ended.
bool scan_one(OptionScan& scan, std::span<const OptionName> names, ArgumentVector& args,
              const std::string& shorts, const std::vector<option>& longs) {
  const int code =
      getopt_long(args.argc(), args.argv.data(), shorts.c_str(), longs.data(), nullptr);
  if (code == -1) {
    if (optind < args.argc())
      fail(scan, OptionScan::Fault::Unexpected, args.text[static_cast<std::size_t>(optind)]);
    return false;
  }
  if (code == '?' && optopt == 0) return take_in_full(scan, names, args);
  if (code == '?' && optopt >= kLongBase)
    return fail(scan, OptionScan::Fault::TakesNoValue, named(names, optopt).spelled);
  if (code == '?') return fail(scan, OptionScan::Fault::Unknown, named(names, optopt).spelled);
  if (code == ':') return fail(scan, OptionScan::Fault::NeedsValue, named(names, optopt).spelled);
  FoundOption f = named(names, code);
  if (optarg != nullptr) f.value = optarg;
  scan.found.push_back(f);
  return true;
}

}  // namespace

OptionScan scan_options(const std::vector<std::string>& args, std::span<const OptionName> names) {
  ArgumentVector argv(args);
  const std::string shorts = short_options(names);
  const std::vector<option> longs = long_options(names);
  // getopt_long prints nothing; optind 0 makes glibc start afresh, its own
  // state included, so that each scan is a whole one.
  opterr = 0;
  optind = 0;
  OptionScan scan;
  while (scan_one(scan, names, argv, shorts, longs)) {
  }
  return scan;
}

}  // namespace qm
