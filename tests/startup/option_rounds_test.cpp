// Names given as options through the real run cycle and into the next
// round: the closing launcher line, split on blanks as the launcher splits
// it (and run by a shell, as a last line that is not the launcher would
// be), gives back the same names and edit mode, and runs nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "startup/posix_options.h"
#include "startup/program_entry.h"
#include "support/disk_platform.h"
#include "support/temporary_folder.h"

namespace {

using Words = std::vector<std::string>;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void spit(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// One start on the options with Enter typed: the exit code and the batch
// file it left.
struct Round {
  int code;
  std::string batch;
};
Round start(const qm::StartOptions& options) {
  std::filesystem::remove("mnutemp.bat");
  qmtest::DiskPlatform platform;
  platform.key(qm::key::kEnter, 1);
  qm::Console console(platform);
  const int code = qm::program_entry(console, options);
  return {code, std::filesystem::exists("mnutemp.bat") ? slurp("mnutemp.bat") : "<none>"};
}

std::string last_line(const std::string& batch) { return batch.substr(batch.rfind("\r\n") + 2); }

// The words of `script` output, one per line, by a shell in `dir`.
Words shell_words(const std::string& dir, const std::string& script) {
  spit(dir + "/script.sh", script);
  const std::string command =
      "cd '" + dir + "' && PATH='" + dir + "/bin':/usr/bin:/bin sh script.sh";
  EXPECT_EQ(std::system(command.c_str()), 0);
  Words words;
  std::istringstream in(slurp(dir + "/words.txt"));
  for (std::string w; std::getline(in, w);) words.push_back(w);
  return words;
}

// The launcher's word split of the line (on blanks, never expanded), and
// the words the shell gives the launcher when it runs the line itself.
void expect_same_words(const std::string& line, const Words& expected) {
  const std::string dir = std::filesystem::current_path().string() + "/sh";
  spit(dir + "/line.txt", line + "\n");
  spit(dir + "/bin/qmoor.bat",
       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > words.txt\n");
  std::filesystem::permissions(dir + "/bin/qmoor.bat", std::filesystem::perms::owner_all);
  EXPECT_EQ(shell_words(dir,
                        "last=$(cat line.txt)\nset -f\nset -- $last\nshift\n"
                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > words.txt\n"),
            expected)
      << "split as the launcher splits";
  EXPECT_EQ(shell_words(dir, slurp(dir + "/line.txt")), expected) << "run by a shell";
}

TEST(OptionRounds, NamesAndEditModeReachTheNextRound) {
  struct Case {
    const char* name;
    std::string menu, config;
    bool edit;
    std::string closing;
  };
  const Case cases[] = {
      {"relative names", "../menus/main.mnu", "../menus/my.cfg", false,
       "qmoor.bat -m ../menus/main.mnu -c ../menus/my.cfg"},
      {"blanks, quotes, $, ; and a command",
       "../odd dir/it's \"$HOME\"; `touch ran` $(touch ran).mnu", "My Config;ls", true,
       "qmoor.bat --menu-encoded=../odd%20dir/it%27s%20%22%24HOME%22%3B%20%60touch%20ran%60%20%24"
       "%28touch%20ran%29.mnu --config-encoded=My%20Config%3Bls -e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TemporaryFolder dir;
    std::filesystem::create_directory("run");
    // The menu file and the configuration file (which names the batch
    // file, to show it was read), relative to the directory the rounds run in.
    spit("run/" + c.menu, "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n");
    spit("run/" + c.config, "autotempbat=mnutemp.bat\r\nautobatname=qmoor.bat\r\n");
    ASSERT_EQ(::chdir("run"), 0);

    qm::StartOptions options;
    options.menu = c.menu;
    options.config = c.config;
    options.edit = c.edit;
    const Round first = start(options);
    ASSERT_EQ(first.code, 0) << first.batch;
    EXPECT_EQ(first.batch, "\r\necho one\r\n" + c.closing);

    Words split;
    std::istringstream in(last_line(first.batch));
    for (std::string w; in >> w;) split.push_back(w);
    ASSERT_FALSE(split.empty());
    EXPECT_EQ(split.front(), "qmoor.bat");
    split.erase(split.begin());
    expect_same_words(last_line(first.batch), split);
    EXPECT_FALSE(std::filesystem::exists("ran")) << "nothing in a name ran";
    EXPECT_FALSE(std::filesystem::exists("sh/ran"));

    const qm::StartOptions next = qm::read_options(split);
    EXPECT_EQ(next.action, qm::StartOptions::Action::Run) << next.error;
    EXPECT_EQ(next.menu, c.menu);
    EXPECT_EQ(next.config, c.config);
    EXPECT_EQ(next.edit, c.edit);
    const Round second = start(next);
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(second.batch, first.batch) << "the same files, the same line";
  }
}

// A link line gives a command line of its own: its switches name the files
// from then on, and the closing line carries them as switches.
TEST(OptionRounds, ALinkLineBringsSwitchesBack) {
  qmtest::TemporaryFolder dir;
  dir.write("My Main.mnu", "MB 5 10\r\nO Other\r\nL /mother.mnu\r\nME\r\n");
  dir.write("other.mnu", "MB 5 10\r\nO First\r\nB echo other\r\nME\r\n");
  qm::StartOptions options;
  options.menu = "My Main.mnu";
  options.edit = true;
  qmtest::DiskPlatform platform;
  platform.key(qm::key::kEnter, 1);
  platform.key(qm::key::kEnter, 1);
  qm::Console console(platform);
  EXPECT_EQ(qm::program_entry(console, options), 0);
  EXPECT_EQ(dir.read("mnutemp.bat"), "\r\necho other\r\nqmoor.bat /mother.mnu /cconfig.mnu /edit");
}

}  // namespace
