/*
 * Defines the program's own write(), which appends to a memory buffer while begin() has a
 * descriptor set and otherwise goes straight to the kernel. end() takes the descriptor back and
 * sends the buffer. abandon() only resets the descriptor, so the leftover bytes stay until the
 * next begin() clears them.
 */
#include "platform/terminal/outputgather.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

volatile std::sig_atomic_t gatherfd = -1;
std::vector<char>& buffer() {
  static std::vector<char> b;
  return b;
}

// Makes the system call directly, since calling write() here would come back into the replacement
// below.
ssize_t rawwrite(int fd, const void* data, size_t n) {
  return static_cast<ssize_t>(syscall(SYS_write, fd, data, n));
}

}  // namespace

// Every write of the program passes here; only those to the gathered
// descriptor during an update are kept.
extern "C" ssize_t write(int fd, const void* data, size_t n) {
  if (fd >= 0 && fd == gatherfd) {
    const char* p = static_cast<const char*>(data);
    buffer().insert(buffer().end(), p, p + n);
    return static_cast<ssize_t>(n);
  }
  return rawwrite(fd, data, n);
}

namespace qm::outputgather {

void begin(int fd) {
  buffer().clear();
  gatherfd = fd;
}

void end() {
  const int fd = gatherfd;
  gatherfd = -1;
  if (fd < 0) return;
  const std::vector<char>& b = buffer();
  std::size_t done = 0;
  while (done < b.size()) {
    const ssize_t n = rawwrite(fd, b.data() + done, b.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      break;
    }
  }
}

void abandon() { gatherfd = -1; }

}  // namespace qm::outputgather
