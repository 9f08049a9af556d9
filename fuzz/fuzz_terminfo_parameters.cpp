// The shell's terminfo parameter interpreter against the terminfo library's,
// on the same numbers: the bytes up to the first NUL are the string, up to
// 36 bytes after it the nine parameters (little-endian; the rest from a
// table). What the shell fills in is what the library does. Where the shell
// refuses the string the library is not called: one it finds meaningless
// (a parameter taken as a string, which the library would read as a
// pointer; a string from an empty stack; INT_MIN divided by -1) would crash
// the library or make it write outside its stack, and one it refuses as too
// long it stops reading there, so a later form of those, which the shell
// never reached, would do the same.
#include <term.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal/terminfo/parameters.h"

// The library's reset of its static variables, and the release of its
// cache of analysed strings (one entry for each string it has seen).
extern "C" void _nc_reset_tparm(TERMINAL* term);
extern "C" void _nc_free_tparm(TERMINAL* term);

namespace {

std::string shown(const std::string& s) {
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c > 126 || c == '\\') {
      char code[8];
      std::snprintf(code, sizeof code, "\\%03o", c);
      out += code;
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

[[noreturn]] void differ(const std::string& format, const int (&p)[9], const std::string& ours,
                         const std::string& library) {
  std::fprintf(
      stderr, "parameters differ: \"%s\" p1..p3 %d %d %d\n  ours:    \"%s\"\n  library: \"%s\"\n",
      shown(format).c_str(), p[0], p[1], p[2], shown(ours).c_str(), shown(library).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int kDefaults[9] = {1, 2, 0, -1, 256, 7, 40, 0x7FFFFFFF, -2147483647 - 1};
  const auto* null_byte = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const std::size_t length =
      null_byte != nullptr ? static_cast<std::size_t>(null_byte - data) : size;
  // Two NULs after the string: the library reads one byte past a %' at
  // the end.
  std::vector<char> format(data, data + length);
  format.resize(length + 2, '\0');
  int p[9];
  for (int k = 0; k < 9; ++k) {
    p[k] = kDefaults[k];
    const std::size_t at = length + 1 + 4 * static_cast<std::size_t>(k);
    if (at + 4 <= size) {
      uint32_t v = 0;
      for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(data[at + b]) << (8 * b);
      p[k] = static_cast<int>(v);
    }
  }

  qm::TerminfoVariables variables;
  std::string ours;
  if (qm::fill_parameters(format.data(), p, variables, ours) != qm::Filled::ok) return 0;

  static unsigned runs = 0;
  if (++runs % 4096 == 0) _nc_free_tparm(nullptr);
  _nc_reset_tparm(nullptr);
  const char* library = tiparm(format.data(), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
  const std::string theirs = library != nullptr ? library : "(null)";
  if (ours != theirs) differ(std::string(format.data(), length), p, ours, theirs);
  return 0;
}
