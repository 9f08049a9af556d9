#include "platform/posix/launcher_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace qm {

namespace {

constexpr const char* kVariable = "QUILLMOOR_LAUNCHER_FD";

// Open for writing on a pipe whose owner is this process's user: what a
// launcher of the same user made. Anything else (a terminal, a file, a
// descriptor that is not open) is never written to.
bool trusted_pipe(int descriptor) {
  struct stat facts {};
  if (fstat(descriptor, &facts) != 0 || !S_ISFIFO(facts.st_mode) || facts.st_uid != geteuid())
    return false;
  const int flags = fcntl(descriptor, F_GETFL);
  return flags != -1 && ((flags & O_ACCMODE) == O_WRONLY || (flags & O_ACCMODE) == O_RDWR);
}

}  // namespace

int channel_number(const char* text) {
  if (text == nullptr || *text < '1' || *text > '9') return -1;
  long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return -1;
    value = value * 10 + (*c - '0');
    if (value > INT_MAX) return -1;
  }
  return value > 2 ? static_cast<int>(value) : -1;
}

LauncherChannel::LauncherChannel() {
  const int named = channel_number(std::getenv(kVariable));
  unsetenv(kVariable);
  if (named < 0 || !trusted_pipe(named)) return;
  if (fcntl(named, F_SETFD, FD_CLOEXEC) != 0) return;
  descriptor_ = named;
}

LauncherChannel::~LauncherChannel() {
  if (descriptor_ >= 0) close(descriptor_);
}

void LauncherChannel::tell(const std::string& bytes) {
  if (descriptor_ < 0) return;
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(descriptor_, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the launcher has gone: nothing is run then
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  close(descriptor_);
  descriptor_ = -1;
}

}  // namespace qm
