// Feeds arbitrary bytes to the compiled terminfo entry reader, then looks
// up every capability kind by name, standard and extended, and pads the
// strings found: nothing may read outside the bytes, and a string found
// always ends within them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal/terminfo/entry_file.h"
#include "platform/terminal/terminfo/padding.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "terminfo reader: %s\n", what);
  std::abort();
}

const char* const kNames[] = {"bw",     "am",   "xon", "npc", "OTxr", "cols",    "lines", "pb",
                              "colors", "OTkn", "cbt", "bel", "cup",  "pad",     "sgr",   "kmous",
                              "Ss",     "Se",   "XM",  "Tc",  "RGB",  "setrgbf", "Smulx", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of its own size, so that any read past the end is caught.
  std::vector<unsigned char> bytes(data, data + size);
  qm::TerminfoEntry entry;
  if (!qm::read_terminfo(bytes.data(), bytes.size(), entry)) return 0;
  const auto* begin = reinterpret_cast<const char*>(bytes.data());
  for (const char* name : kNames) {
    (void)qm::terminfo_flag(entry, name);
    check(qm::terminfo_number(entry, name) >= -1, "a number below -1");
    const char* s = qm::terminfo_string(entry, name);
    if (s == nullptr) continue;
    check(s >= begin && s < begin + size, "a string outside the entry");
    check(std::memchr(s, '\0', static_cast<std::size_t>(begin + size - s)) != nullptr,
          "a string not ended within the entry");
    qm::PaddingRules rules;
    rules.baud = 38400;
    std::string out;
    qm::append_padded(s, rules, true, out);
    check(out.size() <= std::strlen(s) + 4300000, "padding beyond the longest delay");
  }
  return 0;
}
