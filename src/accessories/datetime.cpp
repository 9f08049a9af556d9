/*
 * Answers the date and time calls without setting a clock: the time is constant midnight, both
 * setters return 0.
 */
#include "accessories/datetime.h"

#include "console/console.h"

namespace qm {

void setdatetime(Shell&) {}
PackedDate getdosdate(Console& c) { return c.today(); }
int setdosdate(Console&, PackedDate) { return 0; }
PackedDate dosyear(PackedDate d) { return d; }
std::string getdostime(Console&) { return "000000"; }
int setdostime(Console&, const std::string&) { return 0; }

}  // namespace qm
