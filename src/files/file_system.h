// The files the system sees: a small interface over the file system, held
// by the console. The terminal platform's is the real disk, the headless
// platform's lives in memory. The DOS rules (line ends, Ctrl-Z, names) stay
// above it, in text_file.h and file_names.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

enum class FileKind { Regular, Directory, Other };

// What a stat of a file tells.
struct FileFacts {
  FileKind kind = FileKind::Regular;
  uint64_t size = 0;
  uint64_t links = 1;
  bool mine = true;   // owned by the user the program runs as
  unsigned mode = 0;  // permission bits
};

// Why an open failed.
enum class FileError { None, Missing, IsDirectory, Denied, Loop, NoSpace, Other };

enum class OpenMode {
  Read,      // an existing file, for reading
  Truncate,  // for writing, created when missing, emptied
  Append,    // for writing at the end, created when missing
  InPlace,   // for writing from the start over the old bytes, created
             // (permission bits 0600) when missing; a symbolic link is refused
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // A handle of 0 or above, or -1 with the reason in `error`. Opening never
  // blocks (a FIFO without a peer refuses or opens at once).
  virtual int open(const std::string& path, OpenMode mode, FileError* error = nullptr) = 0;
  // Bytes read, 0 at the end, -1 on an error.
  virtual std::ptrdiff_t read(int handle, char* buffer, std::size_t size) = 0;
  // Writes all of it; false when any byte could not be written (a full
  // disk, a file-size limit, a broken pipe, an I/O error).
  virtual bool write(int handle, const char* data, std::size_t size) = 0;
  virtual bool truncate(int handle, uint64_t length) = 0;
  // False when the system reports that the file's data did not get written.
  virtual bool close(int handle) = 0;
  virtual std::optional<FileFacts> facts(int handle) = 0;

  // Facts of a name, following a symbolic link at its end or not.
  virtual std::optional<FileFacts> stat(const std::string& path, bool follow = true) = 0;
  // Any entry of that name, a dangling symbolic link included.
  bool exists(const std::string& path) { return stat(path, false).has_value(); }
  // The entries of a folder ("" is the current one), without "." and "..";
  // nothing when it cannot be read.
  virtual std::optional<std::vector<std::string>> list(const std::string& folder) = 0;
  virtual bool remove(const std::string& path) = 0;
  // The absolute name of the current folder; empty where it cannot be told.
  virtual std::string current_folder() { return {}; }
};

}  // namespace qm
