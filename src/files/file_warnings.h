// What a check of the files reports beside a refusal: lines a reader takes
// but that do not do what they say. A start never asks for them.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct FileWarning {
  int line = 0;  // the line of the file it refers to
  std::string message;
};

using FileWarnings = std::vector<FileWarning>;

}  // namespace qm
