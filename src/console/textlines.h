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
};

// Reads every line of the open file `handle` (see TextFiles::readline).
void readlines(TextFiles& files, int handle, TextLines& out);

}  // namespace qm
