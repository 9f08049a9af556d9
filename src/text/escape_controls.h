// Text for a line on the error output: names and messages there come from
// the command line and from files, and a terminal would act on a control
// character in them (ESC [ 6 n makes it answer as if typed).
#pragma once

#include <string>
#include <string_view>

namespace qm {

// `text` with every control character written as a backslash and three
// octal digits (ESC as \033): the C0 controls, DEL, and the C1 controls,
// both as single bytes (0x80 to 0x9F outside a UTF-8 character) and as the
// UTF-8 of U+0080 to U+009F. Everything else, other UTF-8 characters and
// other bytes, stays as it is.
std::string escape_controls(std::string_view text);

}  // namespace qm
