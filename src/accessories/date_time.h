// Setting the system date and time from a small box of two input fields,
// and the DOS date and time calls behind it.
#pragma once

#include <string>

#include "values/dates.h"

namespace qm {

class Console;
struct Shell;

// The date and time box (Alt-D, and at start-up with `forcedate`).
void setdatetime(Shell& shell);

// Today from DOS.
PackedDate getdosdate(Console& console);
// Sets the DOS date from the date's MM/DD/YY form (YY 51-99: 19YY, 0-50:
// 20YY); 1 when DOS accepted it, 0 otherwise.
int setdosdate(Console& console, PackedDate date);
// The date a MM/DD/YY text stands for, with the year as DOS takes it
// (YY 51-99: 19YY, 0-50: 20YY); 0 when there is no such day.
PackedDate dos_field_date(const std::string& text);
// The time of day as hhmmss.
std::string getdostime(Console& console);
// Sets the DOS time from hhmmss; 1 when DOS accepted it, 0 otherwise.
int setdostime(Console& console, const std::string& time);

}  // namespace qm
