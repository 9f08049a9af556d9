// The temporary batch file on the real disk: a planted link or another
// user's file is refused and left as it was, and a write the disk stops
// (a file-size limit) shows the disk write error.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "console/console.h"
#include "startup/program_entry.h"
#include "support/cases.h"
#include "support/disk_platform.h"
#include "support/temporary_folder.h"

namespace {

namespace filesystem = std::filesystem;

const std::string kMenu = "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n";

// The program on the real disk in a temporary folder, choosing the first
// option; gives the exit code and keeps row 11 of the screen it left.
struct DiskRun {
  qmtest::TemporaryFolder dir;
  std::string row11;
  DiskRun() { dir.write("quilmoor.mnu", kMenu); }
  int choose() {
    qmtest::DiskPlatform platform;
    qm::Console console(platform);
    platform.key(0x000D, 1);
    const int code = qm::program_entry(console, "");
    row11 = console.screen.row_text(11);
    return code;
  }
};

constexpr const char* kRefused = "\xDB unable to create temporary batch file mnutemp.bat \xDB";

TEST(RunoptionBatchOnDisk, PlantedLinksAreRefusedAndTheirTargetsUntouched) {
  struct Case {
    const char* name;
    void (*plant)(const filesystem::path& target, const filesystem::path& link);
    bool symbolic;
  };
  const Case cases[] = {
      {"symbolic link",
       [](const filesystem::path& t, const filesystem::path& l) {
         filesystem::create_symlink(t, l);
       },
       true},
      {"hard link",
       [](const filesystem::path& t, const filesystem::path& l) {
         filesystem::create_hard_link(t, l);
       },
       false},
  };
  qmtest::for_cases(cases, [](const Case& c) {
    DiskRun r;
    r.dir.write("target", "precious");
    c.plant("target", "mnutemp.bat");
    EXPECT_EQ(r.choose(), 1);
    EXPECT_NE(r.row11.find(kRefused), std::string::npos) << r.row11;
    EXPECT_EQ(r.dir.read("target"), "precious");
    EXPECT_EQ(filesystem::is_symlink("mnutemp.bat"), c.symbolic)
        << "a planted link stays as it was";
  });
}

// Written over its old contents, whether they were longer, as long or
// shorter: just the new bytes are left.
TEST(RunoptionBatchOnDisk, AFileOfTheUsersOwnIsWrittenAsAlways) {
  const std::string batch = "\r\necho one\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu";
  const std::string olds[] = {std::string(300, 'o'), std::string(batch.size(), 'o'), "old"};
  for (const std::string& old : olds) {
    SCOPED_TRACE(old.size());
    DiskRun r;
    r.dir.write("mnutemp.bat", old);
    EXPECT_EQ(r.choose(), 0);
    EXPECT_EQ(r.dir.read("mnutemp.bat"), batch);
  }
}

TEST(RunoptionBatchOnDisk, AnotherUsersFileIsRefusedUntouched) {
  DiskRun r;
  r.dir.write("mnutemp.bat", "theirs");
  ::chmod("mnutemp.bat", 0666);
  if (::geteuid() != 0 || ::chown("mnutemp.bat", 65534, 65534) != 0)
    GTEST_SKIP() << "making a file of another user needs root";
  EXPECT_EQ(r.choose(), 1);
  EXPECT_NE(r.row11.find(kRefused), std::string::npos) << r.row11;
  EXPECT_EQ(r.dir.read("mnutemp.bat"), "theirs");
}

// As after `ulimit -f 0`, with SIGXFSZ ignored so that write reports EFBIG.
int choose_with_file_size_limit() {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit none{0, 0};
  if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return 10;
  qmtest::DiskPlatform platform;
  qm::Console console(platform);
  platform.key(0x000D, 1);
  if (qm::program_entry(console, "") != 1) return 11;
  return console.screen.row_text(11).find("\xDB Error: Disk write error") != std::string::npos ? 0
                                                                                               : 12;
}

TEST(RunoptionBatchOnDisk, FileSizeLimitShowsTheDiskWriteError) {
  DiskRun r;
  EXPECT_EQ(qmtest::in_child(choose_with_file_size_limit), 0);
}

}  // namespace
