/*
 * Reads and sets the system clock and drives a printer device, keeping no state between calls.
 * Both setters start from the current local time, replace only the date or the time fields, and
 * hand the result to one helper that turns it into seconds since the epoch and sets the clock. The
 * printer functions open the device anew on each call, without blocking, and close it again.
 */
#include "platform/posix/posix_services.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/lp.h>
#endif

#include <cerrno>
#include <ctime>

#include "values/dates.h"

namespace qm {

namespace {

ClockSet set_clock(const std::tm& want, long nanoseconds) {
  // mktime rewrites its argument, so it gets a copy and `want` stays intact for the comparison.
  std::tm t = want;
  const std::time_t when = std::mktime(&t);
  // mktime normalises a day that does not exist (31 April becomes 1 May).
  if (when == static_cast<std::time_t>(-1) || t.tm_year != want.tm_year ||
      t.tm_mon != want.tm_mon || t.tm_mday != want.tm_mday)
    return ClockSet::Refused;
  const timespec ts{when, nanoseconds};
  if (clock_settime(CLOCK_REALTIME, &ts) == 0) return ClockSet::Done;
  return errno == EPERM ? ClockSet::NotPermitted : ClockSet::Refused;
}

std::tm local_parts(timespec& now) {
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm t{};
  localtime_r(&now.tv_sec, &t);
  return t;
}

}  // namespace

int64_t steady_now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The fraction is cut, not rounded: 2 s and 345678901 ns give 2345.
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

LocalTime local_now() {
  timespec now{};
  const std::tm t = local_parts(now);
  LocalTime lt;
  lt.year = t.tm_year + 1900;
  lt.month = t.tm_mon + 1;
  lt.day = t.tm_mday;
  lt.hour = t.tm_hour;
  lt.minute = t.tm_min;
  // tm_sec may be 60 in a leap second; it is held at 59.
  lt.second = t.tm_sec > 59 ? 59 : t.tm_sec;
  lt.hundredths = static_cast<int>(now.tv_nsec / 10000000);
  return lt;
}

ClockSet set_system_date(int year, int month, int day) {
  if (!clock_date_ok(year, month, day)) return ClockSet::Refused;
  timespec now{};
  std::tm t = local_parts(now);
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  // Lets mktime work out whether summer time holds on the new date; today's flag could move the
  // hour by one.
  t.tm_isdst = -1;
  return set_clock(t, now.tv_nsec);
}

ClockSet set_system_time(int hour, int minute, int second) {
  if (!clock_time_ok(hour, minute, second)) return ClockSet::Refused;
  timespec now{};
  std::tm t = local_parts(now);
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  // Zero nanoseconds: the given second starts at its beginning.
  return set_clock(t, 0);
}

bool printer_status(const char* device) {
  const int fd = open(device, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool ready = false;
#ifdef __linux__
  int status = 0;
  if (ioctl(fd, LPGETSTATUS, &status) == 0) {
    // LP_PBUSY and LP_PERRORP are active low: set means not busy, no error.
    ready = (status & LP_PSELECD) && (status & LP_PBUSY) && !(status & LP_POUTPA) &&
            (status & LP_PERRORP);
  }
#else
  ready = true;
#endif
  close(fd);
  return ready;
}

bool printer_put(const char* device, const std::string& bytes) {
  const int fd = open(device, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      // A busy printer gets a few seconds to take more before output fails.
      pollfd p{fd, POLLOUT, 0};
      // The limit is for one wait, not the whole output: after progress, the next wait has 5000 ms
      // again.
      ok = poll(&p, 1, 5000) > 0;
    } else {
      ok = false;
    }
  }
  close(fd);
  return ok;
}

}  // namespace qm
