// Output gathered during a screen update reaches the terminal in one write;
// other descriptors and writes outside an update pass straight through.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/terminal/outputgather.h"

namespace {

// Collects what the pipe holds now, in chunks of up to 256 bytes; end of file and a failed read
// both end the loop, so an empty non-blocking pipe gives "".
std::string drain(int fd) {
  std::string out;
  char buf[256];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

TEST(TerminalOutputGather, OneWritePerUpdate) {
  int gathered[2], other[2];
  ASSERT_EQ(pipe(gathered), 0);
  ASSERT_EQ(pipe(other), 0);
  // The write ends stay open in this process, so a blocking read on an emptied pipe would hang
  // drain() instead of failing with EAGAIN.
  fcntl(gathered[0], F_SETFL, O_NONBLOCK);
  fcntl(other[0], F_SETFL, O_NONBLOCK);

  qm::outputgather::begin(gathered[1]);
  // A gathered write still reports its full length, 8 here, though the pipe stays empty until
  // end().
  EXPECT_EQ(write(gathered[1], "row one,", 8), 8);
  EXPECT_EQ(write(other[1], "elsewhere", 9), 9);
  EXPECT_EQ(write(gathered[1], "row two", 7), 7);
  EXPECT_EQ(drain(gathered[0]), "") << "nothing sent before the update ends";
  EXPECT_EQ(drain(other[0]), "elsewhere");
  qm::outputgather::end();
  EXPECT_EQ(drain(gathered[0]), "row one,row two");

  EXPECT_EQ(write(gathered[1], "after", 5), 5);
  EXPECT_EQ(drain(gathered[0]), "after");

  qm::outputgather::begin(gathered[1]);
  EXPECT_EQ(write(gathered[1], "dropped", 7), 7);
  qm::outputgather::abandon();
  EXPECT_EQ(write(gathered[1], "restore", 7), 7);
  // Calling end() after abandon() must bring back nothing: only the 7 bytes of "restore" arrive,
  // once.
  qm::outputgather::end();
  EXPECT_EQ(drain(gathered[0]), "restore");
  for (int fd : {gathered[0], gathered[1], other[0], other[1]}) close(fd);
}

}  // namespace
