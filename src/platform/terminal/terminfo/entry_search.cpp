#include "platform/terminal/terminfo/entry_search.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/auxv.h>
#endif

#include "platform/terminal/terminfo/entry_file.h"

namespace qm {

namespace {

// The directories the terminfo library of this system was built to search,
// the first also standing for an empty element of TERMINFO_DIRS.
constexpr const char* kSystemDirectories[] = {"/etc/terminfo", "/lib/terminfo",
                                              "/usr/share/terminfo"};

constexpr std::size_t kNameLimit = 512;

}  // namespace

bool runs_set_id() {
#if defined(__linux__) && defined(AT_SECURE)
  // The kernel's word for set-ID (and file capabilities), without a call.
  return getauxval(AT_SECURE) != 0;
#else
  return getuid() != geteuid() || getgid() != getegid();
#endif
}

namespace {

void add(std::vector<std::string>& list, std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  for (const std::string& d : list)
    if (d == dir) return;
  list.push_back(std::move(dir));
}

// One read of a file that may be an entry: as the library reads one, its
// first kTerminfoLimit bytes, whatever follows left alone; 0 when it is
// none.
std::size_t read_entry(const std::string& path, unsigned char* buffer) {
  // Not blocking: a FIFO or a device put in the entry's place is no entry.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  ssize_t n;
  do n = read(fd, buffer, kTerminfoLimit);
  while (n < 0 && errno == EINTR);
  close(fd);
  if (n <= 0) return 0;
  return static_cast<std::size_t>(n);
}

}  // namespace

TerminfoEnvironment terminfo_environment(bool set_id) {
  if (set_id) return {};
  return {std::getenv("TERMINFO"), std::getenv("HOME"), std::getenv("TERMINFO_DIRS")};
}

bool encoded_terminfo(const TerminfoEnvironment& env) {
  return env.terminfo != nullptr &&
         (std::strncmp(env.terminfo, "hex:", 4) == 0 || std::strncmp(env.terminfo, "b64:", 4) == 0);
}

std::vector<std::string> terminfo_directories(const TerminfoEnvironment& env) {
  std::vector<std::string> list;
  if (env.terminfo != nullptr && *env.terminfo != '\0' && !encoded_terminfo(env))
    add(list, env.terminfo);
  if (env.home != nullptr) add(list, std::string(env.home) + "/.terminfo");
  if (env.terminfo_directories_list != nullptr && *env.terminfo_directories_list != '\0') {
    // An empty element is the system's first directory; a last one after
    // a trailing colon is nothing.
    const char* p = env.terminfo_directories_list;
    while (*p != '\0') {
      const char* end = std::strchr(p, ':');
      const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
      add(list, n == 0 ? std::string(kSystemDirectories[0]) : std::string(p, n));
      if (end == nullptr) break;
      p = end + 1;
    }
  }
  for (const char* dir : kSystemDirectories) add(list, dir);
  return list;
}

bool terminal_name(const char* name) {
  if (name == nullptr || *name == '\0' || std::strchr(name, '/') != nullptr) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strlen(name) <= kNameLimit;
}

bool load_terminfo(const char* name, const std::vector<std::string>& directories,
                   unsigned char* buffer, TerminfoEntry& entry) {
  if (!terminal_name(name)) return false;
  // Every directory by the entry's first letter (x/xterm), the form this
  // system's entries have; then by its code in hexadecimal (78/xterm), the
  // form of systems whose file names ignore case. A start tries only the
  // places it must before the entry is found.
  static const char kHex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(name[0]);
  for (const bool hex : {false, true})
    for (const std::string& dir : directories) {
      std::string path = dir;
      path += '/';
      if (hex) {
        path += kHex[first >> 4];
        path += kHex[first & 15];
      } else {
        path += static_cast<char>(first);
      }
      path += '/';
      path += name;
      if (read_terminfo(buffer, read_entry(path, buffer), entry)) return true;
    }
  return false;
}

}  // namespace qm
