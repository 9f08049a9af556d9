// The two file systems: the real disk (in a temporary folder) and the
// in-memory one, set up alike, must answer alike; and the real disk's
// write failures, whatever stops the bytes.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors/internal_error.h"
#include "files/file_names.h"
#include "files/text_file.h"
#include "platform/headless/memory_file_system.h"
#include "platform/posix/posix_file_system.h"
#include "support/disk_platform.h"
#include "support/temporary_folder.h"

namespace {

namespace filesystem = std::filesystem;

const char* error_name(qm::FileError e) {
  switch (e) {
    case qm::FileError::None: return "open";
    case qm::FileError::Missing: return "missing";
    case qm::FileError::IsDirectory: return "directory";
    case qm::FileError::Denied: return "denied";
    case qm::FileError::Loop: return "link";
    case qm::FileError::NoSpace: return "no space";
    case qm::FileError::Other: return "other";
  }
  return "?";
}

std::string opened(qm::FileSystem& fs, const std::string& name, qm::OpenMode mode) {
  qm::FileError e = qm::FileError::None;
  const int h = fs.open(name, mode, &e);
  if (h >= 0) fs.close(h);
  return h >= 0 ? "open" : error_name(e);
}

// The same files on the disk and in memory.
struct Both {
  qmtest::TemporaryFolder dir;
  qm::PosixFileSystem disk;
  qm::MemoryFileSystem memory;

  Both() {
    put("file.txt", "hello");
    put("sub/in.txt", "x");
    put("ro.txt", "r");
    put("locked.txt", "l");
    filesystem::create_directory("rofolder");
    memory.make_folder("rofolder");
    filesystem::create_symlink("file.txt", "link");
    memory.symbolic_link("link", "file.txt");
    filesystem::create_symlink("nowhere", "dangling");
    memory.symbolic_link("dangling", "nowhere");
    filesystem::create_hard_link("file.txt", "hard");
    memory.hard_link("hard", "file.txt");
    mode("ro.txt", 0444);
    mode("locked.txt", 0);
    mode("rofolder", 0555);
  }
  void put(const std::string& name, const std::string& bytes) {
    dir.write(name, bytes);
    memory.put(name, bytes);
  }
  void mode(const std::string& name, unsigned m) {
    ::chmod(name.c_str(), m);
    memory.set_mode(name, m);
  }
};

TEST(FileSystems, OpeningAnswersAlike) {
  Both b;
  const bool root = ::geteuid() == 0;  // permissions do not stop root on the disk
  using M = qm::OpenMode;
  struct Case {
    const char* name;
    M mode;
    const char* want;
    bool permission = false;
  };
  const Case cases[] = {
      {"file.txt", M::Read, "open"},
      {"missing.txt", M::Read, "missing"},
      {"sub/none/x", M::Truncate, "missing"},
      {"file.txt/x", M::Read, "missing"},
      {"sub", M::Read, "open"},  // a folder opens for reading; the text files refuse it
      {"sub", M::Truncate, "directory"},
      {"sub", M::InPlace, "directory"},
      {"link", M::Read, "open"},
      {"link", M::InPlace, "link"},
      {"dangling", M::Read, "missing"},
      {"dangling", M::InPlace, "link"},
      {"locked.txt", M::Read, "denied", true},
      {"ro.txt", M::Append, "denied", true},
      {"rofolder/new.txt", M::Truncate, "denied", true},
      {"sub/new.txt", M::InPlace, "open"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(opened(b.memory, c.name, c.mode), c.want) << "memory: " << c.name;
    if (!(c.permission && root)) {
      EXPECT_EQ(opened(b.disk, c.name, c.mode), c.want) << "disk: " << c.name;
    }
  }
  EXPECT_FALSE(filesystem::exists("nowhere")) << "a refused link creates nothing";
  EXPECT_FALSE(b.memory.exists("nowhere"));
  EXPECT_EQ(b.memory.open_handles(), 0u);
}

TEST(FileSystems, FactsListsAndRemovalAnswerAlike) {
  Both b;
  for (qm::FileSystem* fs :
       {static_cast<qm::FileSystem*>(&b.disk), static_cast<qm::FileSystem*>(&b.memory)}) {
    const char* which = fs == &b.disk ? "disk" : "memory";
    EXPECT_EQ(fs->stat("hard")->links, 2u) << which;
    EXPECT_EQ(fs->stat("link")->kind, qm::FileKind::Regular) << which;
    EXPECT_EQ(fs->stat("link")->size, 5u) << which;
    EXPECT_EQ(fs->stat("link", false)->kind, qm::FileKind::Other) << which;
    EXPECT_EQ(fs->stat("sub")->kind, qm::FileKind::Directory) << which;
    EXPECT_TRUE(fs->stat("file.txt")->mine) << which;
    EXPECT_EQ(fs->stat("ro.txt")->mode, 0444u) << which;
    EXPECT_TRUE(fs->exists("dangling")) << which;
    EXPECT_FALSE(fs->stat("dangling")) << which;
    EXPECT_EQ(fs->list("sub"), std::vector<std::string>{"in.txt"}) << which;
    EXPECT_FALSE(fs->list("file.txt")) << which;

    // A new file written in place is the user's alone; an old one is written
    // over from the start and cut where the new bytes end.
    const int h = fs->open("new.bat", qm::OpenMode::InPlace);
    ASSERT_GE(h, 0) << which;
    EXPECT_EQ(fs->facts(h)->mode, 0600u) << which;
    fs->close(h);
    const int o = fs->open("file.txt", qm::OpenMode::InPlace);
    EXPECT_TRUE(fs->write(o, "HE", 2));
    EXPECT_EQ(fs->stat("file.txt")->size, 5u) << which;
    EXPECT_TRUE(fs->truncate(o, 2));
    EXPECT_TRUE(fs->close(o));
    EXPECT_EQ(fs->stat("hard")->size, 2u) << which << ": the same file under both names";

    EXPECT_FALSE(fs->remove("sub")) << which;
    EXPECT_TRUE(fs->remove("link")) << which;
    EXPECT_TRUE(fs->exists("file.txt")) << which << ": removing a link leaves its target";
    EXPECT_FALSE(fs->remove("link")) << which;
  }
}

// A folder far larger than one read of its entries: every entry is listed,
// once, and a name written in another case is found however far down it is.
TEST(FileSystems, DiskListsALargeFolderWhole) {
  qmtest::TemporaryFolder dir;
  std::set<std::string> made;
  for (int i = 0; i < 400; ++i) {
    const std::string name = "entry-with-a-long-name-" + std::to_string(i) + ".txt";
    dir.write(name, "");
    made.insert(name);
  }
  dir.write("Config.MNU", "");
  made.insert("Config.MNU");
  qm::PosixFileSystem disk;
  const auto listed = disk.list("");
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->size(), made.size());
  EXPECT_EQ(std::set<std::string>(listed->begin(), listed->end()), made);
  EXPECT_EQ(qm::map_file_name(disk, "config.mnu"), "Config.MNU");
}

// Text files on the disk: a FIFO or a device neither blocks nor opens.
TEST(FileSystems, DiskTextFilesOpenOnlyOrdinaryFiles) {
  qmtest::TemporaryFolder dir;
  qm::PosixFileSystem disk;
  qm::TextFiles files{disk};
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  EXPECT_EQ(files.open_read("pipe"), 0) << "a FIFO without a writer must neither block nor open";
  EXPECT_EQ(files.open_read("/dev/null"), 0);
  EXPECT_EQ(files.open_count(), 0u);
  dir.write("Menus/Work.MNU", "MB 5 10\r\n");
  const int h = files.open_read("c:menus\\work.mnu");
  ASSERT_GT(h, 0);
  std::string line;
  EXPECT_TRUE(files.read_line(h, line));
  EXPECT_EQ(line, "MB 5 10");
}

// Each way the disk stops the bytes is a failed write, and for the text
// files the disk write error. The signals that stand for them (SIGXFSZ,
// SIGPIPE) are ignored in the child, so that write reports the error.
int file_size_limit() {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit none{0, 0};
  if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return 10;
  qm::PosixFileSystem disk;
  const int h = disk.open("big.txt", qm::OpenMode::Truncate);
  if (h < 0) return 11;
  if (disk.write(h, "x", 1)) return 12;
  disk.close(h);
  qm::TextFiles files{disk};
  const int t = files.create("big.txt");
  files.write_line(t, "x");
  try {
    files.close(t);
  } catch (const qm::InternalError& e) {
    return e.text == qm::errtext::kDiskWrite ? 0 : 13;
  }
  return 14;
}

int broken_pipe() {
  std::signal(SIGPIPE, SIG_IGN);
  int descriptors[2];
  if (::pipe(descriptors) != 0) return 10;
  ::close(descriptors[0]);
  qm::PosixFileSystem disk;
  return disk.write(descriptors[1], "x", 1) ? 11 : 0;
}

TEST(FileSystems, DiskWriteFailures) {
  qmtest::TemporaryFolder dir;
  EXPECT_EQ(qmtest::in_child(file_size_limit), 0) << "a file-size limit (EFBIG)";
  EXPECT_EQ(qmtest::in_child(broken_pipe), 0) << "a pipe without a reader (EPIPE)";
  if (filesystem::exists("/dev/full")) {
    qm::PosixFileSystem disk;
    const int h = disk.open("/dev/full", qm::OpenMode::Append);
    ASSERT_GE(h, 0);
    EXPECT_FALSE(disk.write(h, "x", 1)) << "a full disk (ENOSPC)";
    disk.close(h);
  }
}

}  // namespace
