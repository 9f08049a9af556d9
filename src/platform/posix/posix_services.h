// The POSIX side of the DOS services: the local clock and setting it, and
// the first parallel printer. Plain functions, usable without a terminal.
#pragma once

#include <cstdint>
#include <string>

#include "console/platform.h"

namespace qm {

// Milliseconds of the monotonic clock.
int64_t steady_now();

// Local date and time of day.
LocalTime local_now();

// Set the system clock's date (keeping the time of day) or time of day
// (keeping the date). Refused: not a date or time DOS would take (years
// 1980 to 2099); NotPermitted: the system refused for lack of privilege.
ClockSet set_system_date(int year, int month, int day);
ClockSet set_system_time(int hour, int minute, int second);

// The printer device: ready when it opens and its status says selected, not
// busy, paper present and no error; output is written to it.
bool printer_status(const char* device);
bool printer_put(const char* device, const std::string& bytes);

}  // namespace qm
