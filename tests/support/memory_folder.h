// The current folder of the headless platform's in-memory files, with the
// few helpers tests use to put files there and look at them.
#pragma once

#include <string>

#include "platform/headless/memory_file_system.h"

namespace qmtest {

struct MemoryFolder {
  qm::MemoryFileSystem& fs;

  const std::string& path() const { return fs.current; }
  // Writes `bytes` to `name` (relative to the folder), exactly.
  void write(const std::string& name, const std::string& bytes) const { fs.put(name, bytes); }
  std::string read(const std::string& name) const { return fs.contents(name).value_or(""); }
  bool exists(const std::string& name) const { return fs.exists(name); }
};

}  // namespace qmtest
