/*
 * Raises both kinds of error as exceptions, so neither call returns.
 */
#include "errors/internal_error.h"

namespace qm {

void internal_error(const std::string& text) { throw InternalError{text}; }

void fatal(const std::string& message, int line) { throw FatalError{message, line, {}}; }

}  // namespace qm
