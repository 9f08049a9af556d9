/*
 * Keeps a whole file tree in one map from absolute name to shared node, with permissions, links
 * and a size limit. resolve() walks a caller's name part by part and yields an absolute one;
 * find() then gets the node, if there is one. Hard links are several names for one node, and open
 * handles hold the node too, so content outlives the name it was opened by. Methods that set up a
 * tree, such as put() and set_mode(), skip the permission and capacity checks made for opening,
 * writing and removing.
 */
#include "platform/headless/memory_file_system.h"

#include <algorithm>

#include "files/file_names.h"

namespace qm {

namespace {

constexpr int kMaxLinks = 40;  // symbolic links followed in one name

// The root is its own parent, so ".." cannot climb above it: "/a/b" gives "/a", and both "/a" and
// "/" give "/".
std::string parent_of(const std::string& absolute) {
  const std::size_t slash = absolute.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : absolute.substr(0, slash);
}

std::string join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

MemoryFileSystem::MemoryFileSystem() {
  auto root = std::make_shared<Node>();
  root->type = Node::Folder;
  root->mode = 0755;
  entries_["/"] = root;
  make_folder(current);
}

std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::find(const std::string& absolute) const {
  const auto it = entries_.find(absolute);
  return it == entries_.end() ? nullptr : it->second;
}

// Walks `path` from the root or the current folder. A missing last part is no failure: its
// absolute name is returned so that the caller can create it, and callers must still look it up.
// `error` is written only on failure.
std::optional<std::string> MemoryFileSystem::resolve(const std::string& path, bool follow_last,
                                                     FileError& error) const {
  std::vector<std::string> todo = path_parts(path);
  std::reverse(todo.begin(), todo.end());  // the next part at the back
  std::string at = !path.empty() && path[0] == '/' ? "/" : current;
  int links = 0;
  while (!todo.empty()) {
    const std::string part = todo.back();
    todo.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      // Links before this point were already replaced by their targets, so this is the parent of
      // the real folder.
      at = parent_of(at);
      continue;
    }
    const std::string next = join(at, part);
    const std::shared_ptr<Node> node = find(next);
    const bool last = todo.empty();
    if (!node) {
      if (!last) {
        error = FileError::Missing;
        return std::nullopt;
      }
      return next;
    }
    if (node->type == Node::Link && (!last || follow_last)) {
      if (++links > kMaxLinks) {
        error = FileError::Loop;
        return std::nullopt;
      }
      std::vector<std::string> target = path_parts(node->data);
      // The target's parts go on in reverse so that its first comes next: for "b/c" with "x" still
      // to do, the order is b, c, x. `at` is still the link's folder, where a relative target
      // starts.
      for (auto it = target.rbegin(); it != target.rend(); ++it) todo.push_back(*it);
      if (!node->data.empty() && node->data[0] == '/') at = "/";
      continue;
    }
    if (!last && node->type != Node::Folder) {
      error = FileError::Missing;  // not a folder on the way
      return std::nullopt;
    }
    at = next;
  }
  return at;
}

std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::lookup(const std::string& path,
                                                                 bool follow_last) const {
  FileError error;
  const std::optional<std::string> absolute = resolve(path, follow_last, error);
  return absolute ? find(*absolute) : nullptr;
}

// Gives the node at `path`, making missing folders on the way. A node of the same type is returned
// with its content; one of another type is replaced under this name only. A link at the end is not
// followed.
std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::add(const std::string& path,
                                                              Node::Type type) {
  FileError error;
  std::optional<std::string> absolute = resolve(path, false, error);
  if (!absolute) {
    // Make the folders on the way, then try again.
    std::string at = !path.empty() && path[0] == '/' ? "/" : current;
    const std::vector<std::string> parts = path_parts(path);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      at = join(at, parts[i]);
      if (!find(at)) {
        auto folder = std::make_shared<Node>();
        folder->type = Node::Folder;
        folder->mode = 0755;
        entries_[at] = folder;
      }
    }
    absolute = resolve(path, false, error);
    // The caller gets a node under no name, so what it stores there is dropped without a sign.
    if (!absolute) return std::make_shared<Node>();  // a file stands on the way
  }
  std::shared_ptr<Node>& slot = entries_[*absolute];
  if (!slot || slot->type != type) {
    slot = std::make_shared<Node>();
    slot->type = type;
    slot->mode = type == Node::Folder ? 0755 : 0644;
  }
  return slot;
}

// Writes through links and keeps the mode of an existing file. A link whose target is missing is
// itself replaced by the file, since add() does not follow it.
void MemoryFileSystem::put(const std::string& path, const std::string& bytes) {
  std::shared_ptr<Node> node = lookup(path, true);
  if (!node || node->type != Node::File) node = add(path, Node::File);
  node->data = bytes;
}

std::optional<std::string> MemoryFileSystem::contents(const std::string& path) const {
  const std::shared_ptr<Node> node = lookup(path, true);
  if (!node || node->type != Node::File) return std::nullopt;
  return node->data;
}

void MemoryFileSystem::make_folder(const std::string& path) {
  std::string at = !path.empty() && path[0] == '/' ? "" : current;
  for (const std::string& part : path_parts(path)) {
    at = join(at.empty() ? "/" : at, part);
    if (!find(at)) add(at, Node::Folder);
  }
}

void MemoryFileSystem::symbolic_link(const std::string& path, const std::string& target) {
  add(path, Node::Link)->data = target;
}

// Both names share one node, so a change through either shows in both. Nothing happens when
// `existing` is missing or the folder of `path` is.
void MemoryFileSystem::hard_link(const std::string& path, const std::string& existing) {
  FileError error;
  const std::shared_ptr<Node> node = lookup(existing, false);
  const std::optional<std::string> absolute = resolve(path, false, error);
  if (node && absolute) entries_[*absolute] = node;
}

void MemoryFileSystem::make_other(const std::string& path) { add(path, Node::Special); }

void MemoryFileSystem::set_mode(const std::string& path, unsigned mode) {
  if (const std::shared_ptr<Node> node = lookup(path, true)) node->mode = mode & 07777;
}

void MemoryFileSystem::set_mine(const std::string& path, bool mine) {
  if (const std::shared_ptr<Node> node = lookup(path, true)) node->mine = mine;
}

std::size_t MemoryFileSystem::used() const {
  std::vector<const Node*> seen;
  std::size_t total = 0;
  for (const auto& [name, node] : entries_) {
    if (node->type != Node::File) continue;
    // A node with several names counts once: two hard links to 100 bytes use 100, not 200.
    if (std::find(seen.begin(), seen.end(), node.get()) != seen.end()) continue;
    seen.push_back(node.get());
    total += node->data.size();
  }
  return total;
}

std::size_t MemoryFileSystem::open_handles() const {
  return static_cast<std::size_t>(
      std::count_if(handles_.begin(), handles_.end(), [](const auto& h) { return h.has_value(); }));
}

bool MemoryFileSystem::folder_permits(const std::string& absolute) const {
  const std::shared_ptr<Node> folder = find(parent_of(absolute));
  return folder && permits(*folder, 2);
}

// `bit` is 4 to read or 2 to write, moved to the owner's digit for a node that is mine. With mode
// 0644, writing tests 0200 and passes for mine, and tests 0002 and fails otherwise.
bool MemoryFileSystem::permits(const Node& node, unsigned bit) const {
  return (node.mode & (node.mine ? bit << 6 : bit)) != 0;
}

FileFacts MemoryFileSystem::facts_of(const std::shared_ptr<Node>& node) const {
  FileFacts f;
  f.kind = node->type == Node::File     ? FileKind::Regular
           : node->type == Node::Folder ? FileKind::Directory
                                        : FileKind::Other;
  f.size = node->data.size();
  // Links are counted by the names that hold this node, so an open file whose last name was
  // removed has 0.
  f.links = static_cast<uint64_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [&](const auto& e) { return e.second == node; }));
  if (node->type == Node::Folder) f.links = 2;
  f.mine = node->mine;
  f.mode = node->mode;
  return f;
}

// Settles the node first: each refusal leaves `node` null and `why` set, and only past that is
// content cleared or a handle taken. InPlace does not follow a link at the end of the name, so
// such a link is refused.
int MemoryFileSystem::open(const std::string& path, OpenMode mode, FileError* error) {
  FileError why = FileError::None;
  const bool writing = mode != OpenMode::Read;
  const std::optional<std::string> absolute = resolve(path, mode != OpenMode::InPlace, why);
  std::shared_ptr<Node> node = absolute ? find(*absolute) : nullptr;
  if (absolute && !node) {
    if (!writing) {
      why = FileError::Missing;
    } else if (!folder_permits(*absolute)) {
      why = FileError::Denied;
    } else {
      node = std::make_shared<Node>();
      node->mode = mode == OpenMode::InPlace ? 0600 : 0644;
      entries_[*absolute] = node;
    }
  } else if (node && node->type == Node::Link) {
    why = FileError::Loop;  // a symbolic link refused at the end of the name
    node = nullptr;
  } else if (node && node->type == Node::Folder && writing) {
    why = FileError::IsDirectory;
    node = nullptr;
  } else if (node && node->type == Node::Special && writing) {
    why = FileError::Other;  // a FIFO without a reader
    node = nullptr;
  } else if (node && !permits(*node, writing ? 2 : 4)) {
    why = FileError::Denied;
    node = nullptr;
  }
  if (!node) {
    if (error) *error = why == FileError::None ? FileError::Missing : why;
    return -1;
  }
  if (mode == OpenMode::Truncate && node->type == Node::File) node->data.clear();
  Handle h{node, 0, writing, mode == OpenMode::Append};
  // The lowest free number is reused, so a closed handle's number may soon mean another file.
  std::size_t i = 0;
  while (i < handles_.size() && handles_[i]) ++i;
  if (i == handles_.size()) handles_.emplace_back();
  handles_[i] = h;
  if (error) *error = FileError::None;
  return static_cast<int>(i);
}

MemoryFileSystem::Handle* MemoryFileSystem::get(int handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size()) return nullptr;
  auto& h = handles_[static_cast<std::size_t>(handle)];
  return h ? &*h : nullptr;
}

std::ptrdiff_t MemoryFileSystem::read(int handle, char* buffer, std::size_t size) {
  Handle* h = get(handle);
  if (!h || h->writing || h->node->type == Node::Folder) return -1;
  const std::string& data = h->node->data;
  if (h->node->type != Node::File || h->position >= data.size()) return 0;
  const std::size_t n = std::min(size, data.size() - h->position);
  std::copy_n(data.data() + h->position, n, buffer);
  h->position += n;
  return static_cast<std::ptrdiff_t>(n);
}

// Room for the file to reach `size` bytes: it takes what fits and says
// whether all did.
bool MemoryFileSystem::grow(Node& node, std::size_t size) {
  if (size <= node.data.size()) return true;
  if (capacity) {
    // put() ignores the capacity, so use may already exceed it; the test keeps the unsigned
    // subtraction from wrapping. With capacity 100 and 90 used, a file of 20 asked to reach 50
    // grows to 30 and the answer is false.
    const std::size_t room = *capacity > used() ? *capacity - used() : 0;
    if (size - node.data.size() > room) {
      node.data.resize(node.data.size() + room);
      return false;
    }
  }
  node.data.resize(size);
  return true;
}

bool MemoryFileSystem::write(int handle, const char* data, std::size_t size) {
  Handle* h = get(handle);
  if (!h || !h->writing) return false;
  Node& node = *h->node;
  // The end is looked up at each write, as another handle may have changed the file's length.
  if (h->append) h->position = node.data.size();
  const bool room = grow(node, h->position + size);
  const std::size_t n = std::min(size, node.data.size() - std::min(h->position, node.data.size()));
  std::copy_n(data, n, node.data.begin() + static_cast<std::ptrdiff_t>(h->position));
  h->position += n;
  // False can follow a partial write: the bytes that fitted stay and the position has moved past
  // them.
  return room;
}

// Changes the length but not the handle's position. Growth adds zero bytes and is held to the
// capacity.
bool MemoryFileSystem::truncate(int handle, uint64_t length) {
  Handle* h = get(handle);
  if (!h || !h->writing) return false;
  const auto size = static_cast<std::size_t>(length);
  if (size <= h->node->data.size()) {
    h->node->data.resize(size);
    return true;
  }
  return grow(*h->node, size);
}

bool MemoryFileSystem::close(int handle) {
  Handle* h = get(handle);
  if (!h) return false;
  handles_[static_cast<std::size_t>(handle)].reset();
  return true;
}

std::optional<FileFacts> MemoryFileSystem::facts(int handle) {
  Handle* h = get(handle);
  if (!h) return std::nullopt;
  return facts_of(h->node);
}

std::optional<FileFacts> MemoryFileSystem::stat(const std::string& path, bool follow) {
  const std::shared_ptr<Node> node = lookup(path, follow);
  if (!node) return std::nullopt;
  return facts_of(node);
}

std::optional<std::vector<std::string>> MemoryFileSystem::list(const std::string& folder) {
  FileError error;
  const std::optional<std::string> absolute = resolve(folder.empty() ? "." : folder, true, error);
  const std::shared_ptr<Node> node = absolute ? find(*absolute) : nullptr;
  if (!node || node->type != Node::Folder || !permits(*node, 4)) return std::nullopt;
  std::vector<std::string> names;
  // Only direct entries are taken: for "/a", "/a/b" counts and "/a/b/c" does not, its parent being
  // "/a/b". The root is left out because it is its own parent.
  for (const auto& [name, entry] : entries_)
    if (name != "/" && name != *absolute && parent_of(name) == *absolute)
      names.push_back(name.substr(name.rfind('/') + 1));
  return names;
}

// Takes away the name only: other hard links and open handles keep the node. A link is removed
// itself, not its target, and a folder is refused.
bool MemoryFileSystem::remove(const std::string& path) {
  FileError error;
  const std::optional<std::string> absolute = resolve(path, false, error);
  const std::shared_ptr<Node> node = absolute ? find(*absolute) : nullptr;
  if (!node || node->type == Node::Folder || !folder_permits(*absolute)) return false;
  entries_.erase(*absolute);
  return true;
}

}  // namespace qm
