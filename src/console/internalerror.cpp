#include "console/internalerror.h"

namespace qm {

void internalerror(const std::string& text) { throw InternalError{text}; }

const std::string& checkedtext(const std::string& s) {
  if (s.size() > kMaxText) internalerror(errtext::kTooLong);
  return s;
}

}  // namespace qm

namespace qm {

void fatal(const std::string& message) { throw FatalError{message}; }

}  // namespace qm
