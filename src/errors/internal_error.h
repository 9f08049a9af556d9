// Internal errors of the console and text services: an index outside an
// array, a text over 255 characters, a list position past the end, a pop of
// an empty region stack, a division by zero. They unwind to the program
// entry, whose run-time error hook shows them through the fatal-error display.
#pragma once

#include <string>

namespace qm {

struct InternalError {
  std::string text;
};

[[noreturn]] void internal_error(const std::string& text);

// The longest text the system's strings hold; writing a longer one to the
// screen is an internal error.
constexpr std::size_t kMaxText = 255;

namespace errtext {
inline constexpr const char* kIndex = "Index out of range";
inline constexpr const char* kTooLong = "String too long";
inline constexpr const char* kListEnd = "List position past end";
inline constexpr const char* kEmptyStack = "Region stack empty";
inline constexpr const char* kDivide = "Division by zero";
inline constexpr const char* kHandle = "Invalid region handle";
inline constexpr const char* kDiskWrite = "Disk write error";
inline constexpr const char* kNotOpen = "File not open";
}  // namespace errtext

}  // namespace qm

namespace qm {

// An input error that cannot be passed over (a malformed menu or
// configuration file, an uncreatable batch file): it unwinds to the program
// entry, which shows the message in the fatal-error display.
struct FatalError {
  std::string message;
  int line = 0;      // the line of the file it refers to; 0 where none applies
  std::string note;  // more for the error output, never shown in the box
};

[[noreturn]] void fatal(const std::string& message, int line = 0);

// The end of the program with an exit code, where the platform ends it by
// unwinding to the program entry rather than ending the process.
struct ProgramExit {
  int code;
  std::string fatal;  // a fatal error's message; empty for any other end
};

}  // namespace qm
