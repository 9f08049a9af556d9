/*
 * Joins a file's lines in one string and hands out views into it, valid only while that string
 * stays unchanged.
 */
#include "console/textlines.h"

#include <cstddef>
#include <utility>

#include "console/textfile.h"

namespace qm {

void readlines(TextFiles& files, int handle, TextLines& out) {
  out.text.clear();
  out.lines.clear();
  out.reads = 0;
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::string line;
  while (!files.eof(handle)) {
    ++out.reads;
    if (!files.readline(handle, line)) break;
    // Offsets survive a reallocation of the text: "ab" and "c" give (0, 2) and (2, 1).
    spans.emplace_back(out.text.size(), line.size());
    out.text += line;
  }
  // The views are taken once the text no longer grows.
  const std::string_view all = out.text;
  for (const auto& [at, size] : spans) out.lines.push_back(all.substr(at, size));
}

}  // namespace qm
