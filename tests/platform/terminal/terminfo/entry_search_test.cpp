#include "platform/terminal/terminfo/entry_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/terminal/terminfo/entry_file.h"

namespace {

using Folders = std::vector<std::string>;

// The order of the places, each once, and what an empty element of
// TERMINFO_DIRS and an untrusted environment mean.
TEST(TerminfoSearch, PlacesInTheLibrarysOrder) {
  const Folders system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  EXPECT_EQ(qm::terminfo_directories({}), system);
  const struct {
    qm::TerminfoEnvironment env;
    Folders want;
  } cases[] = {
      {{"/t/", "/h", nullptr},
       {"/t", "/h/.terminfo", "/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}},
      {{"", nullptr, "/a"}, {"/a", "/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}},
      // Empty elements: the system's first directory, but none after a last colon.
      {{nullptr, nullptr, ":/a::/b:"},
       {"/etc/terminfo", "/a", "/b", "/lib/terminfo", "/usr/share/terminfo"}},
      {{"/a", "/h", "/a:/h/.terminfo:/usr/share/terminfo"},
       {"/a", "/h/.terminfo", "/usr/share/terminfo", "/etc/terminfo", "/lib/terminfo"}},
  };
  for (const auto& c : cases) EXPECT_EQ(qm::terminfo_directories(c.env), c.want);
  // TERMINFO holding an entry itself (the library's dump form) names no
  // directory; the shell refuses it.
  for (const char* dump : {"hex:1e02", "b64:HgIw"}) {
    const qm::TerminfoEnvironment env{dump, nullptr, nullptr};
    EXPECT_TRUE(qm::encoded_terminfo(env)) << dump;
    EXPECT_EQ(qm::terminfo_directories(env), system) << dump;
  }
  EXPECT_FALSE(qm::encoded_terminfo({"/hex:", nullptr, nullptr}));
  EXPECT_FALSE(qm::encoded_terminfo({}));

  setenv("TERMINFO", "/x", 1);
  setenv("TERMINFO_DIRS", "/y", 1);
  const qm::TerminfoEnvironment trusted = qm::terminfo_environment(false);
  EXPECT_STREQ(trusted.terminfo, "/x");
  EXPECT_STREQ(trusted.terminfo_directories_list, "/y");
  EXPECT_EQ(trusted.home, std::getenv("HOME"));
  // Set-ID: none of the environment, whatever it holds.
  const qm::TerminfoEnvironment set_id = qm::terminfo_environment(true);
  EXPECT_EQ(set_id.terminfo, nullptr);
  EXPECT_EQ(set_id.home, nullptr);
  EXPECT_EQ(set_id.terminfo_directories_list, nullptr);
  EXPECT_EQ(qm::terminfo_directories(set_id), system);
  EXPECT_FALSE(qm::runs_set_id());
  unsetenv("TERMINFO");
  unsetenv("TERMINFO_DIRS");
}

class TerminfoFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const std::vector<std::string> system = qm::terminfo_directories({});
    qm::TerminfoEntry e;
    if (!qm::load_terminfo("xterm", system, buffer_, e)) GTEST_SKIP() << "no xterm entry";
    std::size_t size = 0;
    for (const std::string& dir : system) {
      std::ifstream f(dir + "/x/xterm", std::ios::binary);
      if (!f) continue;
      good_.assign(std::istreambuf_iterator<char>(f), {});
      size = good_.size();
      break;
    }
    ASSERT_GT(size, 12u);
  }
  void TearDown() override {
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }
  std::string put(const std::string& dir, const std::string& sub, const std::string& name,
                  const std::string& bytes) {
    std::string d = root_ + "/" + dir;
    mkdir(d.c_str(), 0755);
    mkdir((d + "/" + sub).c_str(), 0755);
    std::ofstream(d + "/" + sub + "/" + name, std::ios::binary) << bytes;
    return d;
  }
  bool found(const char* name, const Folders& dirs) {
    qm::TerminfoEntry e;
    return qm::load_terminfo(name, dirs, buffer_, e) && qm::terminfo_string(e, "cup") != nullptr;
  }
  std::string root_, good_;
  unsigned char buffer_[qm::kTerminfoLimit + 1];
};

// Both forms of a directory's subdirectories; a file that is no whole entry
// (cut short, another kind, a FIFO) is passed over, calmly, for the
// next place.
TEST_F(TerminfoFiles, HexFormAndBadFilesPassedOver) {
  EXPECT_TRUE(found("qmhex", {put("a", "71", "qmhex", good_)}));
  EXPECT_TRUE(found("qmplain", {put("a", "q", "qmplain", good_)}));

  const std::string next = put("good", "q", "qmbad", good_);
  std::string bad_magic = good_;
  bad_magic[0] = 0x1B;
  // A file longer than any entry is read as the library reads it: its
  // first kTerminfoLimit bytes.
  const std::string big = good_ + std::string(qm::kTerminfoLimit, '\0');
  EXPECT_TRUE(found("qmbig", {put("big", "q", "qmbig", big)}));
  for (const std::string& bytes :
       {good_.substr(0, good_.size() / 2), good_.substr(0, 11), bad_magic, std::string()}) {
    const std::string bad = put("bad", "q", "qmbad", bytes);
    EXPECT_FALSE(found("qmbad", {bad})) << bytes.size();
    EXPECT_TRUE(found("qmbad", {bad, next})) << bytes.size();
  }
  const std::string fifo = root_ + "/fifo";
  mkdir(fifo.c_str(), 0755);
  mkdir((fifo + "/q").c_str(), 0755);
  ASSERT_EQ(mkfifo((fifo + "/q/qmbad").c_str(), 0644), 0);
  EXPECT_TRUE(found("qmbad", {fifo, next}));
}

// Names that would reach outside the directories, or that no entry has.
TEST_F(TerminfoFiles, NamesThatCannotBeLookedUp) {
  const std::string dir = put("a", ".", "xterm", good_);
  put("a", "x", "xterm", good_);
  EXPECT_TRUE(found("xterm", {dir}));
  for (const std::string& name :
       {std::string(""), std::string("."), std::string(".."), std::string("x/xterm"),
        std::string("../a/x/xterm"), std::string("/etc/passwd"), std::string(513, 'x')}) {
    EXPECT_FALSE(qm::terminal_name(name.c_str())) << name;
    EXPECT_FALSE(found(name.c_str(), {dir})) << name;
  }
  EXPECT_TRUE(qm::terminal_name(std::string(512, 'x').c_str()));
  EXPECT_FALSE(qm::terminal_name(nullptr));
}

}  // namespace
