#include "files/text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "errors/internal_error.h"
#include "files/file_names.h"

namespace qm {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kCtrlZ = 0x1A;

// CR, LF and Ctrl-Z stop a run of ordinary characters.
bool ends_line(char c) {
  return static_cast<unsigned char>(c) <= 0x1A && (c == '\r' || c == '\n' || c == kCtrlZ);
}

// The position of the first CR, LF or Ctrl-Z in data[from, limit), or
// limit. Eight bytes at a time: a word holds a byte below 0x1B (of those
// below 0x80) exactly when this test flags it, and a flagged word is then
// looked at byte by byte.
std::size_t scan_line(const char* data, std::size_t from, std::size_t limit) {
  constexpr uint64_t kLow = 0x1B1B1B1B1B1B1B1BULL, kHigh = 0x8080808080808080ULL;
  std::size_t i = from;
  while (i + 8 <= limit) {
    uint64_t w;
    std::memcpy(&w, data + i, 8);
    if (((w - kLow) & ~w & kHigh) != 0) break;
    i += 8;
  }
  while (i < limit && !ends_line(data[i])) ++i;
  return i;
}

}  // namespace

TextFiles::~TextFiles() {
  try {
    close_all();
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
  std::unique_ptr<char[]> read_buffer = std::move(files_[i].read_buffer);
  files_[i] = File{};
  files_[i].read_buffer = std::move(read_buffer);
  files_[i].fd = fd;
  files_[i].writing = writing;
  return static_cast<int>(i + 1);
}

int TextFiles::open(const std::string& dos_name, OpenMode mode, Names names) {
  bool missing = false;
  const std::string path = names == Names::Dos ? map_file_name(fs_, dos_name, &missing) : dos_name;
  // A name the search found missing is not looked for again to read it.
  if (path.empty() || (missing && mode == OpenMode::Read)) return 0;
  const int fd = fs_.open(path, mode);
  return fd < 0 ? 0 : add(fd, mode != OpenMode::Read);
}

int TextFiles::open_read(const std::string& dos_name, Names names) {
  const int handle = open(dos_name, OpenMode::Read, names);
  const std::optional<FileFacts> f = facts(handle);
  if (handle != 0 && (!f || f->kind != FileKind::Regular)) {
    discard(handle);
    return 0;
  }
  return handle;
}

int TextFiles::create(const std::string& dos_name) { return open(dos_name, OpenMode::Truncate); }

int TextFiles::open_append(const std::string& dos_name) { return open(dos_name, OpenMode::Append); }

int TextFiles::overwrite(const std::string& dos_name) {
  const int handle = open(dos_name, OpenMode::InPlace);
  if (handle == 0) return 0;
  File& f = *get(handle);
  f.in_place = true;
  if (const std::optional<FileFacts> before = fs_.facts(f.fd)) f.size_before = before->size;
  return handle;
}

std::optional<FileFacts> TextFiles::facts(int handle) {
  File* f = get(handle);
  return f ? fs_.facts(f->fd) : std::nullopt;
}

bool TextFiles::fill(File& f) {
  if (f.ended) return false;
  // Left uninitialised: read fills it.
  if (!f.read_buffer) f.read_buffer.reset(new char[kBufferSize]);
  const std::ptrdiff_t n = fs_.read(f.fd, f.read_buffer.get(), kBufferSize);
  if (n <= 0) {
    // End of file, or a read error, which ends the file as well.
    f.ended = true;
    f.position = f.length = 0;
    return false;
  }
  f.position = 0;
  f.length = static_cast<std::size_t>(n);
  return true;
}

bool TextFiles::read_line(int handle, std::string& line, std::size_t limit) {
  line.clear();
  File* fp = get(handle);
  if (!fp || fp->writing) return false;
  File& f = *fp;
  for (;;) {
    if (f.position == f.length && !fill(f)) return !line.empty();
    const char c = f.read_buffer[f.position];
    if (c == kCtrlZ) {
      f.ended = true;
      f.position = f.length = 0;
      return !line.empty();
    }
    if (c == '\r') {
      ++f.position;
      f.after_carriage_return = true;
      return true;
    }
    if (c == '\n') {
      ++f.position;
      if (f.after_carriage_return) {  // the LF of a CR LF pair
        f.after_carriage_return = false;
        continue;
      }
      return true;
    }
    f.after_carriage_return = false;
    if (line.size() >= limit) return true;  // the rest is the next line
    // Take the run of ordinary characters at once.
    const std::size_t room = limit - line.size();
    const std::size_t stop = f.length - f.position <= room ? f.length : f.position + room;
    const std::size_t end = scan_line(f.read_buffer.get(), f.position, stop);
    line.append(f.read_buffer.get() + f.position, end - f.position);
    f.position = end;
  }
}

bool TextFiles::eof(int handle) {
  File* fp = get(handle);
  if (!fp || fp->writing) return true;
  File& f = *fp;
  for (;;) {
    if (f.position == f.length && !fill(f)) return true;
    const char c = f.read_buffer[f.position];
    if (c == '\n' && f.after_carriage_return) {
      ++f.position;
      f.after_carriage_return = false;
      continue;
    }
    if (c == kCtrlZ) {
      f.ended = true;
      f.position = f.length = 0;
      return true;
    }
    return false;
  }
}

void TextFiles::flush(File& f) {
  const bool ok =
      f.pending_output.empty() || fs_.write(f.fd, f.pending_output.data(), f.pending_output.size());
  f.written += f.pending_output.size();
  f.pending_output.clear();
  if (!ok) internal_error(errtext::kDiskWrite);
}

void TextFiles::write_line(int handle, const std::string& text) {
  File* fp = get(handle);
  if (!fp || !fp->writing) internal_error(errtext::kNotOpen);
  File& f = *fp;
  f.pending_output.push_back('\r');
  f.pending_output.push_back('\n');
  f.pending_output.insert(f.pending_output.end(), text.begin(), text.end());
  if (f.pending_output.size() >= kBufferSize) flush(f);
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
    // Written over its old contents: cut to length where those were longer
    // (a file of that length or shorter already holds just the new bytes,
    // and cutting it would cost a metadata update all the same).
    if (!failed && f.in_place && f.size_before > f.written && !fs_.truncate(f.fd, f.written))
      failed = true;
  }
  if (!fs_.close(f.fd) && f.writing) failed = true;
  std::unique_ptr<char[]> read_buffer = std::move(f.read_buffer);
  f = File{};
  f.read_buffer = std::move(read_buffer);
  if (failed) internal_error(errtext::kDiskWrite);
}

void TextFiles::discard(int handle) {
  File* fp = get(handle);
  if (!fp) return;
  fs_.close(fp->fd);
  std::unique_ptr<char[]> read_buffer = std::move(fp->read_buffer);
  *fp = File{};
  fp->read_buffer = std::move(read_buffer);
}

void TextFiles::close_all() {
  bool failed = false;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    try {
      close(static_cast<int>(i + 1));
    } catch (const InternalError&) {
      failed = true;  // close the others first
    }
  }
  files_.clear();
  if (failed) internal_error(errtext::kDiskWrite);
}

std::size_t TextFiles::open_count() const {
  std::size_t n = 0;
  for (const File& f : files_)
    if (f.fd >= 0) ++n;
  return n;
}

bool file_exists(FileSystem& fs, const std::string& dos_name) {
  if (dos_name.find_first_of("*?") != std::string::npos) return false;
  const std::string path = map_file_name(fs, dos_name);
  if (path.empty()) return false;
  const std::optional<FileFacts> f = fs.stat(path);
  return f && f->kind == FileKind::Regular;
}

bool delete_file(FileSystem& fs, const std::string& dos_name) {
  const std::string path = map_file_name(fs, dos_name);
  return !path.empty() && fs.remove(path);
}

}  // namespace qm
