#include "accessories/calendar.h"

namespace qm {

void calendar(Console&, PackedDate) {}

}  // namespace qm
