// A temporary directory that becomes the current directory for one test and
// is removed afterwards, with helpers to write files into it.
#pragma once

#include <string>

namespace qmtest {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes `bytes` to `name` (relative to the directory), exactly.
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  std::string old_working_directory_;
};

}  // namespace qmtest
