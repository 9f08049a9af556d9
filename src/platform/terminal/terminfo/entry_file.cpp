#include "platform/terminal/terminfo/entry_file.h"

#include <cstdint>
#include <cstring>

#include "platform/terminal/terminfo/capability_names.h"

namespace qm {

namespace {

constexpr int kLegacyMagic = 0432, kWideMagic = 01036;

int short16(const unsigned char* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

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
bool readpart(Cursor& at, int booleans, int numbers, int strings, int offsets, int tablesize,
              bool wide, TerminfoEntry::Part& part) {
  if (booleans < 0 || numbers < 0 || strings < 0 || offsets < strings || tablesize < 0)
    return false;
  part.booleancount = booleans;
  part.numbercount = numbers;
  part.stringcount = strings;
  part.tablesize = tablesize;
  const std::size_t width = wide ? 4 : 2;
  part.booleans = at.take(static_cast<std::size_t>(booleans));
  if (part.booleans == nullptr || !at.even()) return false;
  part.numbers = at.take(static_cast<std::size_t>(numbers) * width);
  part.strings = at.take(static_cast<std::size_t>(offsets) * 2);
  part.table = reinterpret_cast<const char*>(at.take(static_cast<std::size_t>(tablesize)));
  return part.numbers != nullptr && part.strings != nullptr && part.table != nullptr;
}

int number(const TerminfoEntry& entry, const TerminfoEntry::Part& part, int k) {
  if (entry.widenumbers) {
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
const char* stringat(const unsigned char* offsets, int k, const char* table, int size) {
  const int offset = short16(offsets + 2 * k);
  if (offset < 0 || offset >= size) return nullptr;
  if (std::memchr(table + offset, '\0', static_cast<std::size_t>(size - offset)) == nullptr)
    return nullptr;
  return table + offset;
}

// The position of an extended name among the extended capabilities of all
// kinds (booleans, numbers, strings), -1 when none.
int extendedindex(const TerminfoEntry& entry, const char* name) {
  for (int k = 0; k < entry.namecount; ++k) {
    const char* s = stringat(entry.names, k, entry.nametable, entry.nametablesize);
    if (s != nullptr && std::strcmp(s, name) == 0) return k;
  }
  return -1;
}

}  // namespace

bool readterminfo(const unsigned char* data, std::size_t size, TerminfoEntry& entry) {
  entry = TerminfoEntry{};
  if (size < 12 || size > kTerminfoLimit) return false;
  const int magic = short16(data);
  if (magic != kLegacyMagic && magic != kWideMagic) return false;
  entry.widenumbers = magic == kWideMagic;
  const int namesize = short16(data + 2);
  if (namesize < 0) return false;
  Cursor at{data, size, 12};
  if (at.take(static_cast<std::size_t>(namesize)) == nullptr) return false;
  const int strings = short16(data + 8);
  if (!readpart(at, short16(data + 4), short16(data + 6), strings, strings, short16(data + 10),
                entry.widenumbers, entry.standard))
    return false;
  // The extended capabilities, when the entry goes on.
  if (!at.even() || at.pos >= size) return true;
  const unsigned char* head = at.take(10);
  if (head == nullptr) return false;
  const int booleans = short16(head), numbers = short16(head + 2), strs = short16(head + 4);
  if (booleans < 0 || numbers < 0 || strs < 0) return false;
  const int names = booleans + numbers + strs;
  const int tablesize = short16(head + 8);
  if (!readpart(at, booleans, numbers, strs, strs + names, tablesize, entry.widenumbers,
                entry.extended))
    return false;
  // The names follow the strings' values in the same table.
  int base = 0;
  for (int k = 0; k < strs; ++k) {
    const char* s = stringat(entry.extended.strings, k, entry.extended.table, tablesize);
    if (s != nullptr) base += static_cast<int>(std::strlen(s)) + 1;
  }
  if (base > tablesize) return false;
  entry.names = entry.extended.strings + 2 * strs;
  entry.namecount = names;
  entry.nametable = entry.extended.table + base;
  entry.nametablesize = tablesize - base;
  return true;
}

bool terminfoflag(const TerminfoEntry& entry, const char* name) {
  const int k = booleanindex(name);
  if (k >= 0) return k < entry.standard.booleancount && entry.standard.booleans[k] == 1;
  const int x = extendedindex(entry, name);
  return x >= 0 && x < entry.extended.booleancount && entry.extended.booleans[x] == 1;
}

int terminfonumber(const TerminfoEntry& entry, const char* name) {
  const int k = numberindex(name);
  if (k >= 0) return k < entry.standard.numbercount ? number(entry, entry.standard, k) : -1;
  const int x = extendedindex(entry, name) - entry.extended.booleancount;
  if (x < 0 || x >= entry.extended.numbercount) return -1;
  return number(entry, entry.extended, x);
}

const char* terminfostring(const TerminfoEntry& entry, const char* name) {
  const TerminfoEntry::Part& s = entry.standard;
  const int k = stringindex(name);
  if (k >= 0) return k < s.stringcount ? stringat(s.strings, k, s.table, s.tablesize) : nullptr;
  const TerminfoEntry::Part& e = entry.extended;
  const int x = extendedindex(entry, name) - e.booleancount - e.numbercount;
  if (x < 0 || x >= e.stringcount) return nullptr;
  return stringat(e.strings, x, e.table, e.tablesize);
}

}  // namespace qm
