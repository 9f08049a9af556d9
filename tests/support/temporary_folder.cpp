/*
 * Moves the process into a fresh directory under /tmp for the object's lifetime, then goes back
 * and deletes it. The working directory belongs to the whole process, so objects alive at the same
 * time have to be destroyed in reverse order of creation. The file helpers join names to the
 * stored path and so work even after a test changes directory.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace qmtest {

TemporaryFolder::TemporaryFolder() {
  // A writable array, because mkdtemp replaces the X's in place with the name it made.
  char name_pattern[] = "/tmp/qmtest.XXXXXX";
  if (!mkdtemp(name_pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = name_pattern;
  old_working_directory_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;
  std::filesystem::current_path(old_working_directory_, ec);
  // Give back permissions a test may have taken away, so removal works.
  for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void TemporaryFolder::write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path p = std::filesystem::path(path_) / name;
  // An output stream creates a file but not its directories, so "a/b.txt" needs "a" made first.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string TemporaryFolder::read(const std::string& name) const {
  std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TemporaryFolder::exists(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::path(path_) / name);
}

}  // namespace qmtest
