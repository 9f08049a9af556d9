/*
 * Reports errors by throwing them with their text; neither function returns.
 */
#include "console/internalerror.h"

namespace qm {

void internalerror(const std::string& text) { throw InternalError{text}; }

void fatal(const std::string& message) { throw FatalError{message}; }

}  // namespace qm
