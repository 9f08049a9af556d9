// A compiled terminfo entry (term(5)): the legacy format (16-bit numbers)
// and the 32-bit-number one, with the extended capabilities after the
// standard ones. The entry only points into the bytes it was read from.
#pragma once

#include <cstddef>

namespace qm {

constexpr std::size_t kTerminfoLimit = 32768;  // the largest entry either format allows

struct TerminfoEntry {
  struct Part {
    const unsigned char* booleans = nullptr;
    const unsigned char* numbers = nullptr;
    const unsigned char* strings = nullptr;  // 16-bit offsets into `table`
    const char* table = nullptr;
    int booleancount = 0, numbercount = 0, stringcount = 0, tablesize = 0;
  };
  Part standard, extended;
  // The extended capabilities' names: offsets (booleans, numbers, strings)
  // into their own table.
  const unsigned char* names = nullptr;
  const char* nametable = nullptr;
  int namecount = 0, nametablesize = 0;
  bool widenumbers = false;  // 32-bit numbers
};

// False when the bytes are not a whole entry of either format.
bool readterminfo(const unsigned char* data, std::size_t size, TerminfoEntry& entry);

// A capability by name (standard or extended): a flag (false when absent
// or cancelled), a number (-1 when absent or cancelled), a string (null
// when absent or cancelled).
bool terminfoflag(const TerminfoEntry& entry, const char* name);
int terminfonumber(const TerminfoEntry& entry, const char* name);
const char* terminfostring(const TerminfoEntry& entry, const char* name);

}  // namespace qm
