#include "platform/os/folder_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace rz::os::detail {
namespace {

// File systems on which every change passes through this kernel, so that
// inotify hears of it: ext2/3/4, tmpfs, xfs, btrfs, f2fs, overlay.
constexpr unsigned long kWatchableFileSystems[] = {0xEF53,     0x01021994, 0x58465342,
                                                   0x9123683E, 0xF2F52010, 0x794C7630};
constexpr std::size_t kMaxFolders = 32;
constexpr std::uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::string folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A folder's names as (folded, name), sorted: the first entry of a folded
// name holds its first spelling in byte order.
using Names = std::vector<std::pair<std::string, std::string>>;

std::optional<std::string> lookup(const Names& names, std::string_view name, Spelling spelling) {
  const std::string key = folded(name);
  auto it = std::lower_bound(names.begin(), names.end(), key,
                             [](const auto& entry, const std::string& k) { return entry.first < k; });
  if (it == names.end() || it->first != key) return std::nullopt;
  if (spelling == Spelling::kExactFirst) {
    for (auto same = it; same != names.end() && same->first == key; ++same) {
      if (same->second == name) return same->second;
    }
  }
  return it->second;
}

// Reads the folder open on fd (and closes fd).
std::optional<Names> read_names(int fd) {
  DIR* d = ::fdopendir(fd);
  if (d == nullptr) {
    ::close(fd);
    return std::nullopt;
  }
  Names names;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    names.emplace_back(folded(name), std::string(name));
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

bool watchable(int fd) {
  struct statfs fs{};
  if (::fstatfs(fd, &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type);
  return std::find(std::begin(kWatchableFileSystems), std::end(kWatchableFileSystems), type) !=
         std::end(kWatchableFileSystems);
}

// Set in the child of a fork(); the child's first lookup drops what it
// inherited.
std::atomic<bool> g_forked{false};

// Set once the index is destroyed (at exit, or when a library holding this
// code is unloaded): a lookup made later still gets its answer, by reading
// the folder.
std::atomic<bool> g_index_gone{false};

struct Folder {
  dev_t dev = 0;
  ino_t ino = 0;
  int wd = -1;
  bool current = false;  // no change reported since the names were read
  Names names;
};

class FolderIndex {
 public:
  FolderIndex() = default;
  ~FolderIndex();
  FolderIndex(const FolderIndex&) = delete;
  FolderIndex& operator=(const FolderIndex&) = delete;

  std::optional<std::string> find(const std::string& dir, std::string_view name, Spelling spelling) {
    std::lock_guard lock(mu_);
    take_events();
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0) return std::nullopt;
    if (const Folder* f = known(st.st_dev, st.st_ino); f && f->current) {
      return lookup(f->names, name, spelling);
    }
    return read_folder(dir, name, spelling);
  }

 private:
  // One inotify instance per process: a child made by fork() shares its
  // parent's queue, so it starts afresh rather than take the parent's events.
  bool instance() {
    if (!started_ || g_forked.exchange(false)) {
      if (!started_) ::pthread_atfork(nullptr, nullptr, [] { g_forked = true; });
      started_ = true;
      if (fd_ >= 0) ::close(fd_);
      folders_.clear();
      fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    return fd_ >= 0;
  }

  void take_events() {
    if (!instance()) return;
    alignas(inotify_event) char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) return;  // EAGAIN: no more queued
      for (ssize_t at = 0; at < n;) {
        inotify_event ev;
        std::memcpy(&ev, buf + at, sizeof ev);
        at += static_cast<ssize_t>(sizeof ev + ev.len);
        forget(ev);
      }
    }
  }

  void forget(const inotify_event& ev) {
    if (ev.mask & IN_Q_OVERFLOW) {
      for (Folder& f : folders_) f.current = false;  // events were lost
      return;
    }
    for (auto it = folders_.begin(); it != folders_.end(); ++it) {
      if (it->wd != ev.wd) continue;
      if (ev.mask & IN_IGNORED) {
        folders_.erase(it);  // the folder is gone or unmounted: its wd may come back
      } else {
        it->current = false;
      }
      return;
    }
  }

  Folder* known(dev_t dev, ino_t ino) {
    for (Folder& f : folders_) {
      if (f.dev == dev && f.ino == ino) return &f;
    }
    return nullptr;
  }

  // A folder already known, or room for one more: a folder that changed
  // since it was read makes room.
  bool room_for(dev_t dev, ino_t ino) {
    if (known(dev, ino) || folders_.size() < kMaxFolders) return true;
    for (auto it = folders_.begin(); it != folders_.end(); ++it) {
      if (it->current) continue;
      ::inotify_rm_watch(fd_, it->wd);
      folders_.erase(it);
      return true;
    }
    return false;
  }

  // Reads the folder and, where it can be watched, keeps its names. The
  // watch is set on the open folder itself (through /proc/self/fd) before
  // its names are read, so no change after the reading goes unreported.
  std::optional<std::string> read_folder(const std::string& dir, std::string_view name,
                                         Spelling spelling) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    int wd = -1;
    if (::fstat(fd, &st) == 0 && fd_ >= 0 && watchable(fd) && room_for(st.st_dev, st.st_ino)) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd);
      wd = ::inotify_add_watch(fd_, self.c_str(), kWatchMask);
    }
    std::optional<Names> names = read_names(fd);
    if (!names) return std::nullopt;
    std::optional<std::string> found = lookup(*names, name, spelling);
    if (wd >= 0) {
      Folder* f = known(st.st_dev, st.st_ino);
      if (f == nullptr) f = &folders_.emplace_back();
      *f = Folder{st.st_dev, st.st_ino, wd, true, std::move(*names)};
    }
    return found;
  }

  std::mutex mu_;
  bool started_ = false;
  int fd_ = -1;
  std::vector<Folder> folders_;
};

FolderIndex::~FolderIndex() {
  g_index_gone = true;
  if (fd_ >= 0) ::close(fd_);
}

FolderIndex& index() {
  static FolderIndex the_index;
  return the_index;
}

std::optional<std::string> read_without_index(const std::string& dir, std::string_view name,
                                              Spelling spelling) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const std::optional<Names> names = read_names(fd);
  return names ? lookup(*names, name, spelling) : std::nullopt;
}

}  // namespace

std::optional<std::string> find_folded_entry(const std::string& dir, std::string_view name,
                                             Spelling spelling) {
  if (g_index_gone) return read_without_index(dir, name, spelling);
  return index().find(dir, name, spelling);
}

}  // namespace rz::os::detail
