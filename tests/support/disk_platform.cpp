/*
 * Runs a function in a forked child and returns its exit status, or -1 if that cannot be had.
 */
#include "support/disk_platform.h"

#include <sys/wait.h>
#include <unistd.h>

namespace qmtest {

int in_child(int (*body)()) {
  const pid_t process_id = ::fork();
  if (process_id < 0) return -1;
  // _exit skips the atexit handlers and stdio flushing inherited from the test process.
  if (process_id == 0) ::_exit(body());
  int status = 0;
  if (::waitpid(process_id, &status, 0) != process_id) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qmtest
