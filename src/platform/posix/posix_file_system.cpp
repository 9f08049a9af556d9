#include "platform/posix/posix_file_system.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

FileError error_of(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR: return FileError::Missing;
    case EISDIR: return FileError::IsDirectory;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return FileError::Denied;
    case ELOOP:
    case EMLINK:  // some systems report a refused symbolic link so
      return FileError::Loop;
    case ENOSPC:
    case EDQUOT: return FileError::NoSpace;
    default: return FileError::Other;
  }
}

int flags_of(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read: return O_RDONLY;
    case OpenMode::Truncate: return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    case OpenMode::InPlace: return O_WRONLY | O_CREAT | O_NOFOLLOW;
  }
  return O_RDONLY;
}

FileFacts facts_of(const struct stat& st) {
  FileFacts f;
  f.kind = S_ISREG(st.st_mode)   ? FileKind::Regular
           : S_ISDIR(st.st_mode) ? FileKind::Directory
                                 : FileKind::Other;
  f.size = static_cast<uint64_t>(st.st_size);
  f.links = static_cast<uint64_t>(st.st_nlink);
  // The program never changes its user: asked once.
  static const uid_t me = ::geteuid();
  f.mine = st.st_uid == me;
  f.mode = static_cast<unsigned>(st.st_mode & 07777);
  return f;
}

}  // namespace

// Opened without blocking (a FIFO without a writer or reader must not hang
// the shell), then put back into blocking mode; an ordinary file, on which
// that flag does nothing, is left as it is.
int PosixFileSystem::open(const std::string& path, OpenMode mode, FileError* error) {
  const mode_t perms = mode == OpenMode::InPlace ? 0600 : 0666;
  int fd;
  do {
    fd = ::open(path.c_str(), flags_of(mode) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, perms);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (error) *error = error_of(errno);
    return -1;
  }
  struct stat st;
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  }
  known_ = known ? fd : -1;
  if (known) known_facts_ = facts_of(st);
  if (error) *error = FileError::None;
  return fd;
}

std::ptrdiff_t PosixFileSystem::read(int handle, char* buffer, std::size_t size) {
  ssize_t n;
  do {
    n = ::read(handle, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

// A short write is followed by another; the one that then writes nothing or
// fails (ENOSPC, EFBIG, EPIPE, EIO ...) makes the whole write fail.
bool PosixFileSystem::write(int handle, const char* data, std::size_t size) {
  if (handle == known_) known_ = -1;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(handle, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool PosixFileSystem::truncate(int handle, uint64_t length) {
  if (handle == known_) known_ = -1;
  int r;
  do {
    r = ::ftruncate(handle, static_cast<off_t>(length));
  } while (r != 0 && errno == EINTR);
  return r == 0;
}

bool PosixFileSystem::close(int handle) {
  if (handle == known_) known_ = -1;
  // After EINTR the descriptor is gone all the same and nothing was lost.
  return ::close(handle) == 0 || errno == EINTR;
}

std::optional<FileFacts> PosixFileSystem::facts(int handle) {
  if (handle == known_) return known_facts_;
  struct stat st;
  if (::fstat(handle, &st) != 0) return std::nullopt;
  return facts_of(st);
}

std::optional<FileFacts> PosixFileSystem::stat(const std::string& path, bool follow) {
  struct stat st;
  const int r = follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  if (r != 0) return std::nullopt;
  return facts_of(st);
}

namespace {

bool listed(const char* name) {
  return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

}  // namespace

#if defined(__linux__)
// Read straight into a small buffer on the stack: a directory stream's own
// buffer is large, and freeing it shrinks the heap that the next
// allocations then grow again page by page.
std::optional<std::vector<std::string>> PosixFileSystem::list(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<std::string> names;
  alignas(dirent64) char buffer[2048];
  for (;;) {
    const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
      if (listed(e->d_name)) names.emplace_back(e->d_name);
      at += e->d_reclen;
    }
  }
  ::close(fd);
  return names;
}
#else
std::optional<std::vector<std::string>> PosixFileSystem::list(const std::string& folder) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d)) {
    if (listed(e->d_name)) names.emplace_back(e->d_name);
  }
  ::closedir(d);
  return names;
}
#endif

bool PosixFileSystem::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string PosixFileSystem::current_folder() {
  std::string name(256, '\0');
  while (::getcwd(name.data(), name.size()) == nullptr) {
    if (errno != ERANGE) return {};
    name.resize(name.size() * 2);
  }
  name.resize(std::strlen(name.c_str()));
  return name;
}

}  // namespace qm
