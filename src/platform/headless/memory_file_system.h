// Files in memory for the headless platform: folders, regular files,
// symbolic and hard links, permission bits, files of another user and a
// disk that fills up. It refuses what the disk refuses, the way it does (a
// missing file, a folder, no permission, no space), and the program never
// touches the real disk while it runs on it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/file_system.h"

namespace qm {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();

  // The current folder, against which relative names resolve.
  std::string current = "/home/user";
  // Bytes all files may hold together: a write past it writes what fits and
  // fails, as on a full disk. Unset: no limit.
  std::optional<std::size_t> capacity;

  // Setting up and looking at files (folders on the way are made). A file
  // put where one stands replaces its bytes and keeps its other facts.
  void put(const std::string& path, const std::string& bytes);
  // The bytes of a regular file, following symbolic links; nothing if none.
  std::optional<std::string> contents(const std::string& path) const;
  void make_folder(const std::string& path);
  void symbolic_link(const std::string& path, const std::string& target);
  void hard_link(const std::string& path, const std::string& existing);
  // Something that is neither a file nor a folder, like a FIFO or a device.
  void make_other(const std::string& path);
  void set_mode(const std::string& path, unsigned mode);
  void set_mine(const std::string& path, bool mine);
  std::size_t used() const;
  std::size_t open_handles() const;

  // FileSystem.
  int open(const std::string& path, OpenMode mode, FileError* error = nullptr) override;
  std::ptrdiff_t read(int handle, char* buffer, std::size_t size) override;
  bool write(int handle, const char* data, std::size_t size) override;
  bool truncate(int handle, uint64_t length) override;
  bool close(int handle) override;
  std::optional<FileFacts> facts(int handle) override;
  std::optional<FileFacts> stat(const std::string& path, bool follow = true) override;
  std::optional<std::vector<std::string>> list(const std::string& folder) override;
  bool remove(const std::string& path) override;

 private:
  struct Node {
    enum Type { File, Folder, Link, Special } type = File;
    std::string data;  // a file's bytes, or a link's target
    unsigned mode = 0644;
    bool mine = true;
  };
  struct Handle {
    std::shared_ptr<Node> node;
    std::size_t position = 0;
    bool writing = false, append = false;
  };

  // The absolute path of a name with every symbolic link resolved (the
  // last part's only when `follow_last`), or the reason it has none.
  std::optional<std::string> resolve(const std::string& path, bool follow_last,
                                     FileError& error) const;
  std::shared_ptr<Node> find(const std::string& absolute) const;
  std::shared_ptr<Node> lookup(const std::string& path, bool follow_last) const;
  std::shared_ptr<Node> add(const std::string& path, Node::Type type);
  FileFacts facts_of(const std::shared_ptr<Node>& node) const;
  bool permits(const Node& node, unsigned bit) const;      // bit: 4 read, 2 write
  bool folder_permits(const std::string& absolute) const;  // may add or remove there
  bool grow(Node& node, std::size_t size);
  Handle* get(int handle);

  std::map<std::string, std::shared_ptr<Node>> entries_;
  std::vector<std::optional<Handle>> handles_;
};

}  // namespace qm
