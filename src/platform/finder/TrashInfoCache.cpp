#include "platform/finder/TrashInfoCache.h"

#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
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

std::string_view TrashInfoCache::Names::Read::entry(const Known& known) const {
  return std::string_view(text).substr(known.start, known.entryLength);
}

std::string_view TrashInfoCache::Names::Read::shown(const Known& known) const {
  if (known.shownIsEntry) return entry(known);
  return std::string_view(text).substr(known.start + known.entryLength, known.shownLength);
}

bool TrashInfoCache::Names::Read::add(std::string_view entry, std::string_view shown) {
  const bool shownIsEntry = shown == entry;
  const std::size_t end = text.size() + entry.size() + (shownIsEntry ? 0 : shown.size());
  if (end > std::numeric_limits<std::uint32_t>::max()) return false;
  names.push_back({static_cast<std::uint32_t>(text.size()),
                   static_cast<std::uint32_t>(entry.size()),
                   static_cast<std::uint32_t>(shownIsEntry ? 0 : shown.size()), shownIsEntry});
  text.append(entry);
  if (!shownIsEntry) text.append(shown);
  return true;
}

std::optional<std::string_view> TrashInfoCache::Names::find(std::string_view entry) {
  const auto& known = known_.names;
  while (cursor_ < known.size() && known_.entry(known[cursor_]) < entry) ++cursor_;
  if (cursor_ == known.size() || known_.entry(known[cursor_]) != entry || !known[cursor_].current) {
    return std::nullopt;
  }
  if (!next_.names.empty() && next_.entry(next_.names.back()) >= entry) return std::nullopt;
  if (!next_.add(entry, known_.shown(known[cursor_++]))) return std::nullopt;
  return next_.shown(next_.names.back());
}

void TrashInfoCache::Names::remember(std::string_view entry, std::string_view shown) {
  // Out of order (never in a read of the Trash) it is not kept, so the order holds.
  if (!next_.names.empty() && next_.entry(next_.names.back()) >= entry) return;
  next_.add(entry, shown);
}

void TrashInfoCache::Names::forget(std::string_view entry) {
  auto& known = known_.names;
  const auto found = std::lower_bound(
      known.begin(), known.end(), entry,
      [this](const Known& k, std::string_view name) { return known_.entry(k) < name; });
  if (found != known.end() && known_.entry(*found) == entry) found->current = false;
}

void TrashInfoCache::Names::beginRead() {
  if (reading_) return;
  reading_ = true;
  // An unchanged Trash meets as many names as the last read: room for them at once.
  next_.names.reserve(known_.names.size());
  next_.text.reserve(known_.text.size());
}

void TrashInfoCache::Names::finishRead() {
  if (!reading_) return;
  next_.names.shrink_to_fit();
  next_.text.shrink_to_fit();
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
  names.beginRead();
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
