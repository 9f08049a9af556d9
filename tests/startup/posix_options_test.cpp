// The command line read as options: each option, bundles and shortened
// names, the names kept as written, the encoded form, and the faults that
// make a usage error; the texts of --help and --version.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "startup/posix_options.h"

namespace {

using Action = qm::StartOptions::Action;

TEST(PosixOptions, Table) {
  struct Case {
    // The words after the program name; the name itself is not among them.
    std::vector<std::string> args;
    Action action;
    std::string menu, config;
    bool edit;
    std::string error;  // for Usage
  };
  // Reading goes from left to right. In -em the e sets edit and the m takes the next word, and -c
  // takes "-dash.cfg" despite its dash. The later of two menu names wins. Help ends the reading,
  // so a bad option after it is not reported, while one before it is. Short forms work for
  // --config and --menu, but the encoded options must be written out: --menu-enc is unknown. --c
  // could be --config or --check, hence ambiguous. In encoded names %2F gives a slash; %00, a
  // cut-off %2 and %g0 are refused.
  const Case cases[] = {
      {{"-m", "../menus/main.mnu", "-c", "../menus/my.cfg"},
       Action::Run,
       "../menus/main.mnu",
       "../menus/my.cfg",
       false,
       ""},
      {{"--menu=My Menus/Main.MNU", "--config", "C:\\a b.cfg"},
       Action::Run,
       "My Menus/Main.MNU",
       "C:\\a b.cfg",
       false,
       ""},
      {{"-em", "x.mnu"}, Action::Run, "x.mnu", "", true, ""},
      {{"-mx.mnu", "-cy.cfg", "-e"}, Action::Run, "x.mnu", "y.cfg", true, ""},
      {{"-c", "-dash.cfg"}, Action::Run, "", "-dash.cfg", false, ""},
      {{"--ed", "--conf=a", "--men", "b"}, Action::Run, "b", "a", true, ""},
      {{"--menu-enc=x"}, Action::Usage, "", "", false, "unknown option '--menu-enc'"},
      {{"--edit", "--conf=a", "--menu", "b", "-m", "c"}, Action::Run, "c", "a", true, ""},
      {{"--menu-encoded=a%20b%27c%22%24%3B.mnu", "--config-encoded=%7e/x%2Fy"},
       Action::Run,
       "a b'c\"$;.mnu",
       "~/x/y",
       false,
       ""},
      {{"--check", "-m", "a.mnu"}, Action::Check, "a.mnu", "", false, ""},
      {{"--ch", "-e"}, Action::Check, "", "", true, ""},
      {{"-h"}, Action::Help, "", "", false, ""},
      {{"--check", "--help"}, Action::Help, "", "", false, ""},
      {{"--help", "--bogus"}, Action::Help, "", "", false, ""},
      {{"-eV"}, Action::Version, "", "", true, ""},
      {{"--version"}, Action::Version, "", "", false, ""},
      {{"--bogus", "--help"}, Action::Usage, "", "", false, "unknown option '--bogus'"},
      {{"-x"}, Action::Usage, "", "", false, "unknown option '-x'"},
      {{"-ex"}, Action::Usage, "", "", true, "unknown option '-x'"},
      {{"-v"}, Action::Usage, "", "", false, "unknown option '-v'"},
      {{"-m"}, Action::Usage, "", "", false, "option '-m' needs a file name"},
      {{"-e", "-c"}, Action::Usage, "", "", true, "option '-c' needs a file name"},
      {{"-m", ""}, Action::Usage, "", "", false, "option '-m' needs a file name"},
      {{"--menu="}, Action::Usage, "", "", false, "option '--menu' needs a file name"},
      {{"--menu"}, Action::Usage, "", "", false, "option '--menu' needs a file name"},
      {{"--c=x"}, Action::Usage, "", "", false, "option '--c' is ambiguous"},
      {{"--edit=yes"}, Action::Usage, "", "", false, "option '--edit' takes no value"},
      {{"-m", "a.mnu", "extra"}, Action::Usage, "a.mnu", "", false, "unexpected argument 'extra'"},
      {{"-"}, Action::Usage, "", "", false, "unexpected argument '-'"},
      {{"-e", "--", "x"}, Action::Usage, "", "", true, "unexpected argument 'x'"},
      {{"-e", "--"}, Action::Run, "", "", true, ""},
      {{"--menu-encoded=a%2"},
       Action::Usage,
       "",
       "",
       false,
       "option '--menu-encoded' has a malformed %XX escape"},
      {{"--menu-encoded=%00"},
       Action::Usage,
       "",
       "",
       false,
       "option '--menu-encoded' has a malformed %XX escape"},
      {{"--config-encoded=%g0"},
       Action::Usage,
       "",
       "",
       false,
       "option '--config-encoded' has a malformed %XX escape"},
  };
  for (const Case& c : cases) {
    // Brackets around each word keep empty words and blanks visible in a failure: -m with an empty
    // name shows as [-m][].
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    const qm::StartOptions o = qm::read_options(c.args);
    EXPECT_EQ(o.action, c.action);
    // The fields are compared for usage errors too, because what was read before the fault stays
    // set: "-m a.mnu extra" fails but keeps a.mnu, and -ex keeps edit on.
    EXPECT_EQ(o.menu, c.menu);
    EXPECT_EQ(o.config, c.config);
    EXPECT_EQ(o.edit, c.edit);
    EXPECT_EQ(o.error, c.error);
  }
}

TEST(PosixOptions, HelpUsageAndVersionTexts) {
  const std::string help = qm::help_text();
  // Only these pieces are looked for, so the wording around them may change. The list also covers
  // the slash form of the switches and the keys, not just the options.
  for (const char* shown :
       {"-m, --menu=FILE", "-c, --config=FILE", "-e, --edit", "--check", "-h, --help",
        "-V, --version", "--menu-encoded", "/m name", "Alt-E", "Alt-J", "Alt-Q", "Esc"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown;
  const std::string usage = qm::usage_line("unknown option '-x'");
  // The first newline must be the last character, so the text is a single line that ends properly.
  EXPECT_EQ(usage.find('\n'), usage.size() - 1) << "one line";
  // A backward search from position 0 can match only at the very start, so this tests a prefix and
  // leaves open what follows the error.
  EXPECT_EQ(usage.rfind("quilmoor: unknown option '-x'", 0), 0u);
  // The pattern has to match the whole text: the name, three numbers with dots between them, such
  // as 1.20.3, and a closing newline, with nothing before or after.
  EXPECT_TRUE(
      std::regex_match(qm::version_text(), std::regex("Quillmoor [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << qm::version_text();
}

}  // namespace
