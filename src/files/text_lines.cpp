#include "files/text_lines.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "errors/internal_error.h"
#include "files/text_file.h"
#include "text/utf8.h"

namespace qm {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length in bytes of the first `count` characters of `line`: UTF-8
// characters, or bytes.
std::size_t piece_length(std::string_view line, std::size_t count, bool utf8) {
  if (!utf8) return line.size() < count ? line.size() : count;
  return utf8_prefix(line, count).size();
}

}  // namespace

void read_lines(TextFiles& files, int handle, TextLines& out, const LineLimit* limit) {
  out.text.clear();
  out.lines.clear();
  out.reads = 0;
  out.utf8 = false;
  // Whole physical lines first: the encoding decides where a long one is cut.
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::string line;
  int physical = 0;
  int counted = 0;
  while (!files.eof(handle)) {
    ++physical;
    if (!files.read_line(handle, line, SIZE_MAX)) break;
    if (line.starts_with(kByteOrderMark)) {
      line.erase(0, kByteOrderMark.size());
      if (spans.empty()) out.utf8 = true;
    }
    spans.emplace_back(out.text.size(), line.size());
    out.text += line;
    if (limit && limit->counts(line) && ++counted > limit->limit) break;
  }
  // The views are taken once the text no longer grows.
  const std::string_view all = out.text;
  std::vector<std::string_view> whole;
  whole.reserve(spans.size());
  for (const auto& [at, size] : spans) whole.push_back(all.substr(at, size));
  if (!out.utf8) out.utf8 = read_as_utf8(whole, SIZE_MAX);

  for (std::string_view rest : whole) {
    do {
      const std::size_t n = piece_length(rest, kMaxText, out.utf8);
      out.lines.push_back(rest.substr(0, n));
      rest.remove_prefix(n);
    } while (!rest.empty());
  }
  // A read that found no line still counts.
  out.reads = static_cast<int>(out.lines.size()) + (physical - static_cast<int>(spans.size()));
}

}  // namespace qm
