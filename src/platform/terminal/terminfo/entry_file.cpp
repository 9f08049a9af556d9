#include "platform/terminal/terminfo/entry_file.h"

#include <cstdint>
#include <cstring>

#include "platform/terminal/terminfo/capability_names.h"

namespace qm {

namespace {

constexpr int kLegacyMagic = 0432, kWideMagic = 01036;

int little_endian16(const unsigned char* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

// Walks a section of the entry, keeping within its bytes.
struct Cursor {
  const unsigned char* data;
  std::size_t size, pos;

  bool even() {
    if (pos % 2 != 0) ++pos;
    return pos <= size;
  }
  const unsigned char* take(std::size_t n) {
    if (n > size - pos) return nullptr;
    const unsigned char* p = data + pos;
    pos += n;
    return p;
  }
};

// The section's counts (none negative), then its parts in order: booleans,
// a byte to make the numbers start even, numbers, string offsets, table.
bool read_part(Cursor& at, int booleans, int numbers, int strings, int offsets, int table_size,
               bool wide, TerminfoEntry::Part& part) {
  if (booleans < 0 || numbers < 0 || strings < 0 || offsets < strings || table_size < 0)
    return false;
  part.boolean_count = booleans;
  part.number_count = numbers;
  part.string_count = strings;
  part.table_size = table_size;
  const std::size_t width = wide ? 4 : 2;
  part.booleans = at.take(static_cast<std::size_t>(booleans));
  if (part.booleans == nullptr || !at.even()) return false;
  part.numbers = at.take(static_cast<std::size_t>(numbers) * width);
  part.strings = at.take(static_cast<std::size_t>(offsets) * 2);
  part.table = reinterpret_cast<const char*>(at.take(static_cast<std::size_t>(table_size)));
  return part.numbers != nullptr && part.strings != nullptr && part.table != nullptr;
}

int number(const TerminfoEntry& entry, const TerminfoEntry::Part& part, int k) {
  if (entry.wide_numbers) {
    const unsigned char* p = part.numbers + 4 * k;
    const auto v =
        static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                             static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    return v < 0 ? -1 : v;
  }
  const unsigned char* p = part.numbers + 2 * k;
  const int v = p[0] | p[1] << 8;  // unsigned, except for absent and cancelled
  return v >= 0xFFFE ? -1 : v;
}

// The string at an offset of a table, null when absent, cancelled, outside
// the table or not ended within it.
const char* string_at(const unsigned char* offsets, int k, const char* table, int size) {
  const int offset = little_endian16(offsets + 2 * k);
  if (offset < 0 || offset >= size) return nullptr;
  if (std::memchr(table + offset, '\0', static_cast<std::size_t>(size - offset)) == nullptr)
    return nullptr;
  return table + offset;
}

// The position of an extended name among the extended capabilities of all
// kinds (booleans, numbers, strings), -1 when none.
int extended_index(const TerminfoEntry& entry, const char* name) {
  for (int k = 0; k < entry.name_count; ++k) {
    const char* s = string_at(entry.names, k, entry.name_table, entry.name_table_size);
    if (s != nullptr && std::strcmp(s, name) == 0) return k;
  }
  return -1;
}

}  // namespace

bool read_terminfo(const unsigned char* data, std::size_t size, TerminfoEntry& entry) {
  entry = TerminfoEntry{};
  if (size < 12 || size > kTerminfoLimit) return false;
  const int magic = little_endian16(data);
  if (magic != kLegacyMagic && magic != kWideMagic) return false;
  entry.wide_numbers = magic == kWideMagic;
  const int name_size = little_endian16(data + 2);
  if (name_size < 0) return false;
  Cursor at{data, size, 12};
  if (at.take(static_cast<std::size_t>(name_size)) == nullptr) return false;
  const int strings = little_endian16(data + 8);
  if (!read_part(at, little_endian16(data + 4), little_endian16(data + 6), strings, strings,
                 little_endian16(data + 10), entry.wide_numbers, entry.standard))
    return false;
  // The extended capabilities, when the entry goes on with a whole header
  // for them. As the library reads an entry, anything shorter after the
  // standard part, or a header with a negative count, is no extended part.
  if (!at.even()) return true;
  const unsigned char* head = at.take(10);
  if (head == nullptr) return true;
  const int booleans = little_endian16(head), numbers = little_endian16(head + 2),
            strs = little_endian16(head + 4);
  if (booleans < 0 || numbers < 0 || strs < 0) return true;
  const int names = booleans + numbers + strs;
  const int table_size = little_endian16(head + 8);
  if (!read_part(at, booleans, numbers, strs, strs + names, table_size, entry.wide_numbers,
                 entry.extended))
    return false;
  // The names follow the strings' values in the same table.
  int base = 0;
  for (int k = 0; k < strs; ++k) {
    const char* s = string_at(entry.extended.strings, k, entry.extended.table, table_size);
    if (s != nullptr) base += static_cast<int>(std::strlen(s)) + 1;
  }
  if (base > table_size) return false;
  entry.names = entry.extended.strings + 2 * strs;
  entry.name_count = names;
  entry.name_table = entry.extended.table + base;
  entry.name_table_size = table_size - base;
  return true;
}

bool terminfo_flag(const TerminfoEntry& entry, const char* name) {
  const int k = boolean_index(name);
  if (k >= 0) return k < entry.standard.boolean_count && entry.standard.booleans[k] == 1;
  const int x = extended_index(entry, name);
  return x >= 0 && x < entry.extended.boolean_count && entry.extended.booleans[x] == 1;
}

int terminfo_number(const TerminfoEntry& entry, const char* name) {
  const int k = number_index(name);
  if (k >= 0) return k < entry.standard.number_count ? number(entry, entry.standard, k) : -1;
  const int x = extended_index(entry, name) - entry.extended.boolean_count;
  if (x < 0 || x >= entry.extended.number_count) return -1;
  return number(entry, entry.extended, x);
}

const char* terminfo_string(const TerminfoEntry& entry, const char* name) {
  const TerminfoEntry::Part& s = entry.standard;
  const int k = string_index(name);
  if (k >= 0) return k < s.string_count ? string_at(s.strings, k, s.table, s.table_size) : nullptr;
  const TerminfoEntry::Part& e = entry.extended;
  const int x = extended_index(entry, name) - e.boolean_count - e.number_count;
  if (x < 0 || x >= e.string_count) return nullptr;
  return string_at(e.strings, x, e.table, e.table_size);
}

}  // namespace qm
