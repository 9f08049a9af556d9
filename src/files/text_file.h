// Registered text files with DOS line rules. Every open file is recorded so
// that `close_all` can close whatever is still open when the program ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "errors/internal_error.h"
#include "files/file_system.h"

namespace qm {

// How a file name is read: DOS-style (see file_names.h), or as the POSIX path
// it is, for names given as command-line options.
enum class Names { Dos, AsGiven };

class TextFiles {
 public:
  explicit TextFiles(FileSystem& fs) : fs_(fs) {}
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;
  ~TextFiles();

  // Each returns a handle above 0, or 0 when the file cannot be opened.
  // Names are DOS-style (see file_names.h). Only ordinary files open.
  int open_read(const std::string& dos_name, Names names = Names::Dos);
  int create(const std::string& dos_name);       // an existing file is emptied
  int open_append(const std::string& dos_name);  // created when missing
  // Written from the start over the old bytes and cut to its new length when
  // closed, so that the file is never missing or empty on the way. A new file
  // gets permission bits 0600; a symbolic link is refused.
  int overwrite(const std::string& dos_name);
  // What the file system says of an open file.
  std::optional<FileFacts> facts(int handle);

  // Reads the next line: a CR ends a line, so does an LF that does not
  // follow a CR (CR LF is one line end), a Ctrl-Z ends the file, at most
  // `limit` bytes (255 unless told) form a line (the rest comes as the next
  // one), and a last line without a line end is still read. False when the
  // file is at its end.
  bool read_line(int handle, std::string& line, std::size_t limit = kMaxText);
  bool eof(int handle);

  // Writes CR LF and then the text. A failed write is an internal error.
  void write_line(int handle, const std::string& text);

  // A failed write, cut or close is an internal error.
  void close(int handle);
  // Closes without writing what is pending or cutting the file.
  void discard(int handle);
  void close_all();
  std::size_t open_count() const;

 private:
  struct File {
    int fd = -1;
    bool writing = false;
    bool in_place = false;  // cut to `written` when closed
    uint64_t written = 0;
    uint64_t size_before = UINT64_MAX;     // in place: the old contents' length (unknown: most)
    bool ended = false;                    // Ctrl-Z or end of file seen
    bool after_carriage_return = false;    // the last line ended with a CR
    std::vector<char> pending_output;      // written by write_line, not yet sent
    std::unique_ptr<char[]> read_buffer;   // read buffer, kept when the slot is reused
    std::size_t position = 0, length = 0;  // the next byte and the bytes read into read_buffer
  };
  File* get(int handle);
  int add(int fd, bool writing);
  int open(const std::string& dos_name, OpenMode mode, Names names = Names::Dos);
  bool fill(File& f);
  void flush(File& f);
  FileSystem& fs_;
  std::vector<File> files_;
};

// An ordinary file of that name exists; a name with "*" or "?" never does.
bool file_exists(FileSystem& fs, const std::string& dos_name);
bool delete_file(FileSystem& fs, const std::string& dos_name);

}  // namespace qm
