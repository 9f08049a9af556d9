// Registered text files with DOS line rules. Every open file is recorded so
// that `closeall` can close whatever is still open when the program ends.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// How a file name is read: DOS-style (see filenames.h), or as the POSIX path
// it is, for names given as command-line options.
enum class Names { Dos, AsGiven };

class TextFiles {
 public:
  TextFiles() = default;
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;
  ~TextFiles();

  // Each returns a handle above 0, or 0 when the file cannot be opened.
  // Names are DOS-style (see filenames.h). Only ordinary files open.
  int openread(const std::string& dosname, Names names = Names::Dos);
  int create(const std::string& dosname);      // an existing file is emptied
  int openappend(const std::string& dosname);  // created when missing

  // Reads the next line: a CR ends a line, so does an LF that does not
  // follow a CR (CR LF is one line end), a Ctrl-Z ends the file, at most 255
  // characters form a line (the rest comes as the next one), and a last line
  // without a line end is still read. False when the file is at its end.
  bool readline(int handle, std::string& line);
  bool eof(int handle);

  // Writes CR LF and then the text. A failed write is an internal error.
  void writeline(int handle, const std::string& text);

  void close(int handle);
  void closeall();
  std::size_t opencount() const;

 private:
  struct File {
    int fd = -1;
    bool writing = false;
    bool ended = false;     // Ctrl-Z or end of file seen
    bool afterCR = false;   // the last line ended with a CR
    std::vector<char> buf;          // pending output
    std::unique_ptr<char[]> rbuf;   // read buffer, kept when the slot is reused
    std::size_t pos = 0, len = 0;
  };
  File* get(int handle);
  int add(int fd, bool writing);
  bool fill(File& f);
  void flush(File& f);
  std::vector<File> files_;
};

// An ordinary file of that name exists; a name with "*" or "?" never does.
bool fileexists(const std::string& dosname);
bool deletefile(const std::string& dosname);

}  // namespace qm
