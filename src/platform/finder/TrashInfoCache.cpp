#include "platform/finder/TrashInfoCache.h"

#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace bramblet {
namespace {

constexpr std::string_view infoSuffix = ".trashinfo";

// Anything that can change what an info file says or whether it is there.
constexpr std::uint32_t watchedChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE |
                                         IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                         IN_MOVE_SELF | IN_ONLYDIR;
// File systems whose every change is made through this kernel, and so reported. A network or
// user-space file system changed by another machine or process reports nothing of it.
constexpr std::array<__fsword_t, 8> localFileSystems{
    EXT4_SUPER_MAGIC,  // also ext2 and ext3
    XFS_SUPER_MAGIC,  BTRFS_SUPER_MAGIC, TMPFS_MAGIC, F2FS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC,
    0xCA451A4E,  // bcachefs
    0x2FC12FC1,  // zfs
};

bool reportsEveryChange(int folder) {
  struct statfs fileSystem {};
  return fstatfs(folder, &fileSystem) == 0 &&
         std::find(localFileSystems.begin(), localFileSystems.end(), fileSystem.f_type) !=
             localFileSystems.end();
}

}  // namespace

const std::string* TrashInfoCache::Names::find(std::string_view entry) {
  while (cursor_ < known_.size() && std::string_view(known_[cursor_].entry) < entry) ++cursor_;
  if (cursor_ == known_.size() || known_[cursor_].entry != entry || !known_[cursor_].current) {
    return nullptr;
  }
  if (!next_.empty() && std::string_view(next_.back().entry) >= entry) return nullptr;
  next_.push_back(std::move(known_[cursor_++]));
  return &next_.back().shown;
}

void TrashInfoCache::Names::remember(std::string_view entry, std::string_view shown) {
  // Out of order (never in a read of the Trash) it is not kept, so the order holds.
  if (!next_.empty() && std::string_view(next_.back().entry) >= entry) return;
  next_.push_back({std::string(entry), std::string(shown)});
}

void TrashInfoCache::Names::forget(std::string_view entry) {
  const auto known =
      std::lower_bound(known_.begin(), known_.end(), entry,
                       [](const Known& k, std::string_view name) { return k.entry < name; });
  if (known != known_.end() && known->entry == entry) known->current = false;
}

void TrashInfoCache::Names::finishRead() {
  if (!reading_) return;
  known_ = std::exchange(next_, {});
  cursor_ = 0;
  reading_ = false;
}

TrashInfoCache::TrashInfoCache() : events_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

std::unique_lock<std::mutex> TrashInfoCache::beginRead() {
  std::unique_lock lock(mutex_);
  forgetChanges();
  return lock;
}

TrashInfoCache::Names* TrashInfoCache::namesOf(int infoFolder) {
  if (!events_.valid() || !reportsEveryChange(infoFolder)) return nullptr;
  // Through the descriptor, so the folder watched is the one this read opened.
  const std::string folder = "/proc/self/fd/" + std::to_string(infoFolder);
  const int watch = inotify_add_watch(events_.get(), folder.c_str(), watchedChanges);
  if (watch < 0) return nullptr;
  Names& names = folders_[watch];
  names.reading_ = true;
  return &names;
}

void TrashInfoCache::finishRead() {
  for (auto& [watch, names] : folders_) names.finishRead();
}

void TrashInfoCache::forgetChanges() {
  if (!events_.valid()) return;
  alignas(inotify_event) char buffer[64 * 1024];
  while (true) {
    const ssize_t got = read(events_.get(), buffer, sizeof buffer);
    if (got <= 0) return;  // none left (EAGAIN)
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof event;
      at += static_cast<ssize_t>(sizeof event + event.len);
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        folders_.clear();  // changes were lost
        continue;
      }
      const auto folder = folders_.find(event.wd);
      if (folder == folders_.end()) continue;
      // The folder itself changed (its permissions), moved or went, or its watch ended:
      // nothing known of it holds.
      if (event.len == 0 || (event.mask & (IN_UNMOUNT | IN_IGNORED)) != 0) {
        folders_.erase(folder);
        continue;
      }
      const std::string_view infoName(name);  // the name is padded with NULs
      if (event.len > 0 && infoName.ends_with(infoSuffix)) {
        folder->second.forget(infoName.substr(0, infoName.size() - infoSuffix.size()));
      }
    }
  }
}

}  // namespace bramblet
