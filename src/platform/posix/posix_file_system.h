// The real disk behind the file-system interface: POSIX calls only.
#pragma once

#include "files/file_system.h"

namespace qm {

class PosixFileSystem : public FileSystem {
 public:
  int open(const std::string& path, OpenMode mode, FileError* error = nullptr) override;
  std::ptrdiff_t read(int handle, char* buffer, std::size_t size) override;
  bool write(int handle, const char* data, std::size_t size) override;
  bool truncate(int handle, uint64_t length) override;
  bool close(int handle) override;
  std::optional<FileFacts> facts(int handle) override;
  std::optional<FileFacts> stat(const std::string& path, bool follow = true) override;
  std::optional<std::vector<std::string>> list(const std::string& folder) override;
  bool remove(const std::string& path) override;
  std::string current_folder() override;

 private:
  // What fstat said of the file opened last, until it is written, cut or
  // closed: the reader asks for it straight after opening.
  int known_ = -1;
  FileFacts known_facts_;
};

}  // namespace qm
