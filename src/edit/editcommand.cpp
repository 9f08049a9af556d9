#include "edit/editcommand.h"

namespace qm {

bool editcommand(Shell&) { return false; }

}  // namespace qm
