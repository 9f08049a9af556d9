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

// Reads every line of the open file `handle` (line ends as TextFiles::
// read_line has them). A UTF-8 byte-order mark at the start is dropped and
// makes the file UTF-8; otherwise the file is UTF-8 when all of it is (see
// read_as_utf8). At most 255 characters form a line, counted as characters in
// a UTF-8 file and as bytes otherwise; the rest of a longer line comes as
// the next one.
void read_lines(TextFiles& files, int handle, TextLines& out);

}  // namespace qm
