#include "accessories/calculator.h"

namespace qm {

void calculator(Console&, CalcState&, double&) {}

}  // namespace qm
