// The channel to the launcher: which descriptors the environment may name,
// and that only a pipe of this user's open for writing is written to.
#include "platform/posix/launcher_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

TEST(LauncherChannel, NumbersTheEnvironmentMayName) {
  const struct {
    const char* text;
    int descriptor;
  } cases[] = {
      {"9", 9},   {"3", 3},   {"1000", 1000}, {"2", -1},           {"0", -1},
      {"09", -1}, {"+9", -1}, {" 9", -1},     {"9 ", -1},          {"9x", -1},
      {"-9", -1}, {"", -1},   {nullptr, -1},  {"99999999999", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qm::channel_number(c.text), c.descriptor) << (c.text ? c.text : "(unset)");
}

std::string drain(int descriptor) {
  std::string got;
  char buffer[256];
  ssize_t n;
  while ((n = read(descriptor, buffer, sizeof buffer)) > 0) got.append(buffer, n);
  return got;
}

// Tells "bytes" through a channel that the environment names as `named`.
void tell_through(int named) {
  setenv("QUILLMOOR_LAUNCHER_FD", std::to_string(named).c_str(), 1);
  qm::LauncherChannel channel;
  EXPECT_EQ(std::getenv("QUILLMOOR_LAUNCHER_FD"), nullptr) << "no program run sees it";
  channel.tell("\r\necho one\r\nqmoor.bat");
}

TEST(LauncherChannel, WritesOnlyToAPipeOpenForWriting) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  {
    setenv("QUILLMOOR_LAUNCHER_FD", std::to_string(ends[1]).c_str(), 1);
    qm::LauncherChannel channel;
    EXPECT_EQ(fcntl(ends[1], F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "closed on exec";
    channel.tell("\r\necho one\r\nqmoor.bat");
  }
  EXPECT_EQ(fcntl(ends[1], F_GETFD), -1) << "closed once told";
  EXPECT_EQ(drain(ends[0]), "\r\necho one\r\nqmoor.bat");
  close(ends[0]);

  // The read end of a pipe, a file, a descriptor that is not open: nothing
  // is written, and the descriptor is left as it was.
  ASSERT_EQ(pipe(ends), 0);
  tell_through(ends[0]);
  close(ends[1]);
  EXPECT_EQ(drain(ends[0]), "");
  EXPECT_EQ(close(ends[0]), 0) << "left open";

  char name[] = "/tmp/qm-channel-XXXXXX";
  const int file = mkstemp(name);
  ASSERT_GE(file, 0);
  tell_through(file);
  EXPECT_EQ(lseek(file, 0, SEEK_END), 0) << "a file is no channel";
  close(file);
  unlink(name);

  tell_through(1000);  // not open: no fault
}

}  // namespace
