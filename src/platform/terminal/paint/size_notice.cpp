#include "platform/terminal/paint/size_notice.h"

#include "console/screen.h"
#include "platform/terminal/paint/screen_placement.h"

namespace qm {

namespace {

// The words folded at blanks into lines of at most `cols`; false when a
// word is wider or the lines are more than `lines`.
bool fold(const std::vector<std::string>& words, int cols, int lines,
          std::vector<std::string>& out) {
  out.clear();
  for (const std::string& w : words) {
    const auto width = static_cast<std::size_t>(cols);
    if (w.size() > width) return false;
    if (!out.empty() && out.back().size() + 1 + w.size() <= width) {
      out.back() += ' ';
      out.back() += w;
    } else {
      out.push_back(w);
    }
  }
  return static_cast<int>(out.size()) <= lines;
}

}  // namespace

std::vector<std::string> size_notice(int cols, int lines) {
  if (cols < 1) cols = 1;
  if (lines < 1) lines = 1;
  const std::string need_columns = std::to_string(kCols), need_lines = std::to_string(kLeastLines);
  const std::string has_columns = std::to_string(cols), has_lines = std::to_string(lines);
  const std::string need = need_columns + " x " + need_lines, has = has_columns + " x " + has_lines;
  const std::string tight_need = need_columns + "x" + need_lines,
                    tight_has = has_columns + "x" + has_lines;
  const std::vector<std::vector<std::string>> wordings = {
      {"Quillmoor", "needs", need, "(has", has + ")"},
      {"Needs", need, "(has", has + ")"},
      {"Needs", tight_need, "(has", tight_has + ")"},
      {"Need", tight_need, "has", tight_has},
      {need_columns, "x", need_lines},
      {tight_need},
  };
  std::vector<std::string> out;
  for (const auto& words : wordings)
    if (fold(words, cols, lines, out)) return out;
  // One column, or too few lines for even the size needed: what fits of
  // it, a piece of `cols` characters a line.
  out.clear();
  for (std::size_t at = 0; at < tight_need.size(); at += static_cast<std::size_t>(cols))
    out.push_back(tight_need.substr(at, static_cast<std::size_t>(cols)));
  if (static_cast<int>(out.size()) > lines) out.resize(static_cast<std::size_t>(lines));
  return out;
}

}  // namespace qm
