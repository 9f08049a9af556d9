// A text file's lines read whole before they are looked at, for readers
// that must see all of a file first (to tell its encoding).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TextFiles;

struct TextLines {
  std::string text;                     // every line, one after the other
  std::vector<std::string_view> lines;  // each line within `text`
  int reads = 0;                        // lines asked for, the last one that found none included
  bool utf8 = false;                    // the file is read as UTF-8
};

// Where a reader may stop: once more than `limit` physical lines for which
// `counts` holds have been read, the rest of the file is not read (a reader
// that refuses a file of too many lines refuses it there).
struct LineLimit {
  bool (*counts)(std::string_view line);
  int limit;
};

// Reads every line of the open file `handle` (line ends as TextFiles::
// read_line has them), or those up to `limit`. A UTF-8 byte-order mark at
// the start of a line is dropped (two files joined end to end each bring
// their own); at the start of the file it makes the file UTF-8; otherwise
// the file is UTF-8 when all of what is read is (see read_as_utf8). At most
// 255 characters form a line, counted as characters in a UTF-8 file and as
// bytes otherwise; the rest of a longer line comes as the next one.
void read_lines(TextFiles& files, int handle, TextLines& out, const LineLimit* limit = nullptr);

}  // namespace qm
