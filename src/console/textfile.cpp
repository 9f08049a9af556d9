#include "console/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/filenames.h"
#include "console/internalerror.h"

namespace qm {

namespace {

constexpr std::size_t kBufSize = 64 * 1024;
constexpr char kCtrlZ = 0x1A;

// Opens without blocking (a FIFO without a writer or reader must not hang
// the shell), then puts the descriptor back into blocking mode.
int openfile(const std::string& dosname, int flags, Names names = Names::Dos) {
  const std::string path = names == Names::Dos ? mapfilename(dosname) : dosname;
  if (path.empty()) return -1;
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

// CR, LF and Ctrl-Z stop a run of ordinary characters.
bool endsline(char c) {
  return static_cast<unsigned char>(c) <= 0x1A && (c == '\r' || c == '\n' || c == kCtrlZ);
}

// The position of the first CR, LF or Ctrl-Z in data[from, limit), or
// limit. Eight bytes at a time: a word holds a byte below 0x1B (of those
// below 0x80) exactly when this test flags it, and a flagged word is then
// looked at byte by byte.
std::size_t scanline(const char* data, std::size_t from, std::size_t limit) {
  constexpr uint64_t kLow = 0x1B1B1B1B1B1B1B1BULL, kHigh = 0x8080808080808080ULL;
  std::size_t i = from;
  while (i + 8 <= limit) {
    uint64_t w;
    std::memcpy(&w, data + i, 8);
    if (((w - kLow) & ~w & kHigh) != 0) break;
    i += 8;
  }
  while (i < limit && !endsline(data[i])) ++i;
  return i;
}

bool isordinary(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TextFiles::~TextFiles() {
  try {
    closeall();
  } catch (...) {
    // The program is ending; a late write failure has nowhere to go.
  }
}

TextFiles::File* TextFiles::get(int handle) {
  if (handle < 1 || static_cast<std::size_t>(handle) > files_.size()) return nullptr;
  File& f = files_[static_cast<std::size_t>(handle) - 1];
  return f.fd < 0 ? nullptr : &f;
}

int TextFiles::add(int fd, bool writing) {
  std::size_t i = 0;
  while (i < files_.size() && files_[i].fd >= 0) ++i;
  if (i == files_.size()) files_.emplace_back();
  std::unique_ptr<char[]> rbuf = std::move(files_[i].rbuf);
  files_[i] = File{};
  files_[i].rbuf = std::move(rbuf);
  files_[i].fd = fd;
  files_[i].writing = writing;
  return static_cast<int>(i + 1);
}

int TextFiles::openread(const std::string& dosname, Names names) {
  const int fd = openfile(dosname, O_RDONLY, names);
  if (fd < 0) return 0;
  if (!isordinary(fd)) {
    ::close(fd);
    return 0;
  }
  return add(fd, false);
}

int TextFiles::create(const std::string& dosname) {
  const int fd = openfile(dosname, O_WRONLY | O_CREAT | O_TRUNC);
  return fd < 0 ? 0 : add(fd, true);
}

int TextFiles::openappend(const std::string& dosname) {
  const int fd = openfile(dosname, O_WRONLY | O_CREAT | O_APPEND);
  return fd < 0 ? 0 : add(fd, true);
}

bool TextFiles::fill(File& f) {
  if (f.ended) return false;
  if (!f.rbuf) f.rbuf.reset(new char[kBufSize]);  // left uninitialised: read fills it
  ssize_t n;
  do {
    n = ::read(f.fd, f.rbuf.get(), kBufSize);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    // End of file, or a read error, which ends the file as well.
    f.ended = true;
    f.pos = f.len = 0;
    return false;
  }
  f.pos = 0;
  f.len = static_cast<std::size_t>(n);
  return true;
}

bool TextFiles::readline(int handle, std::string& line) {
  line.clear();
  File* fp = get(handle);
  if (!fp || fp->writing) return false;
  File& f = *fp;
  for (;;) {
    if (f.pos == f.len && !fill(f)) return !line.empty();
    const char c = f.rbuf[f.pos];
    if (c == kCtrlZ) {
      f.ended = true;
      f.pos = f.len = 0;
      return !line.empty();
    }
    if (c == '\r') {
      ++f.pos;
      f.afterCR = true;
      return true;
    }
    if (c == '\n') {
      ++f.pos;
      if (f.afterCR) {  // the LF of a CR LF pair
        f.afterCR = false;
        continue;
      }
      return true;
    }
    f.afterCR = false;
    if (line.size() == kMaxText) return true;  // the rest is the next line
    // Take the run of ordinary characters at once.
    const std::size_t limit = std::min(f.len, f.pos + (kMaxText - line.size()));
    const std::size_t end = scanline(f.rbuf.get(), f.pos, limit);
    line.append(f.rbuf.get() + f.pos, end - f.pos);
    f.pos = end;
  }
}

bool TextFiles::eof(int handle) {
  File* fp = get(handle);
  if (!fp || fp->writing) return true;
  File& f = *fp;
  for (;;) {
    if (f.pos == f.len && !fill(f)) return true;
    const char c = f.rbuf[f.pos];
    if (c == '\n' && f.afterCR) {
      ++f.pos;
      f.afterCR = false;
      continue;
    }
    if (c == kCtrlZ) {
      f.ended = true;
      f.pos = f.len = 0;
      return true;
    }
    return false;
  }
}

void TextFiles::flush(File& f) {
  std::size_t done = 0;
  while (done < f.buf.size()) {
    const ssize_t n = ::write(f.fd, f.buf.data() + done, f.buf.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      f.buf.clear();
      internalerror(errtext::kDiskWrite);
    }
    done += static_cast<std::size_t>(n);
  }
  f.buf.clear();
}

void TextFiles::writeline(int handle, const std::string& text) {
  File* fp = get(handle);
  if (!fp || !fp->writing) internalerror(errtext::kNotOpen);
  File& f = *fp;
  f.buf.push_back('\r');
  f.buf.push_back('\n');
  f.buf.insert(f.buf.end(), text.begin(), text.end());
  if (f.buf.size() >= kBufSize) flush(f);
}

void TextFiles::close(int handle) {
  File* fp = get(handle);
  if (!fp) return;
  File& f = *fp;
  bool failed = false;
  if (f.writing) {
    try {
      flush(f);
    } catch (const InternalError&) {
      failed = true;
    }
  }
  if (::close(f.fd) != 0 && f.writing && errno != EINTR) failed = true;
  std::unique_ptr<char[]> rbuf = std::move(f.rbuf);
  f = File{};
  f.rbuf = std::move(rbuf);
  if (failed) internalerror(errtext::kDiskWrite);
}

void TextFiles::closeall() {
  bool failed = false;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    try {
      close(static_cast<int>(i + 1));
    } catch (const InternalError&) {
      failed = true;  // close the others first
    }
  }
  files_.clear();
  if (failed) internalerror(errtext::kDiskWrite);
}

std::size_t TextFiles::opencount() const {
  std::size_t n = 0;
  for (const File& f : files_)
    if (f.fd >= 0) ++n;
  return n;
}

bool fileexists(const std::string& dosname) {
  if (dosname.find_first_of("*?") != std::string::npos) return false;
  const std::string path = mapfilename(dosname);
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool deletefile(const std::string& dosname) {
  const std::string path = mapfilename(dosname);
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

}  // namespace qm
