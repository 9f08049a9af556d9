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
    int boolean_count = 0, number_count = 0, string_count = 0, table_size = 0;
  };
  Part standard, extended;
  // The extended capabilities' names: offsets (booleans, numbers, strings)
  // into their own table.
  const unsigned char* names = nullptr;
  const char* name_table = nullptr;
  int name_count = 0, name_table_size = 0;
  bool wide_numbers = false;  // 32-bit numbers
};

// False when the bytes are not a whole entry of either format.
bool read_terminfo(const unsigned char* data, std::size_t size, TerminfoEntry& entry);

// A capability by name (standard or extended): a flag (false when absent
// or cancelled), a number (-1 when absent or cancelled), a string (null
// when absent or cancelled).
bool terminfo_flag(const TerminfoEntry& entry, const char* name);
int terminfo_number(const TerminfoEntry& entry, const char* name);
const char* terminfo_string(const TerminfoEntry& entry, const char* name);

}  // namespace qm
