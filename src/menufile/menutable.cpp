#include "menufile/menutable.h"

namespace qm {

// A fresh table: no lines, every count back to its start, the chooser's
// window at its first line.
void createmenutable(MenuTable& table) { table = MenuTable{}; }

}  // namespace qm
