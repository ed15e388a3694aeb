#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/finder/UniqueFd.h"

namespace bramblet {

// The names read from .trashinfo files, kept from one read of the Trash to the next, so that
// an unchanged Trash is listed without opening its info files again. Each info folder is
// watched (inotify); before every read, the name of each info file the kernel reports
// created, changed, moved or removed is forgotten, and everything when it reports losing
// track, so no name outlives a change of its file. Where nothing can be watched, or the
// folder is on a file system that others may change unreported (a network share), nothing
// is kept. One read at a time holds it; an empty runs beside it.
class TrashInfoCache {
 public:
  // The names shown for the entries of one info folder's trash, kept in the byte-wise order
  // of the entry names, in which a read asks for them: each look-up is a step forward, not a
  // search. Holds the entries of the last read that asked.
  class Names {
   public:
    // The name known for `entry`; asked for each entry at most once, in ascending order. The
    // text stays valid until the next call.
    std::optional<std::string_view> find(std::string_view entry);
    // Keeps the name shown for an entry that find did not know, in the same order.
    void remember(std::string_view entry, std::string_view shown);
    // Whether the last read left nothing known (the first read, or after everything changed).
    bool knowsNone() const { return known_.names.empty(); }

   private:
    friend class TrashInfoCache;
    // The names of all entries sit in one text, a few bytes each instead of two strings
    // (about 3.5 MB for 50 000 entries): its entry name, then its shown name where different.
    struct Known {
      std::uint32_t start = 0;
      std::uint32_t entryLength = 0;
      std::uint32_t shownLength = 0;
      bool shownIsEntry = true;
      bool current = true;  // false once its info file changed
    };
    struct Read {
      std::vector<Known> names;
      std::string text;

      std::string_view entry(const Known& known) const;
      std::string_view shown(const Known& known) const;
      // Appends a name unless the text would outgrow what a Known can point into.
      bool add(std::string_view entry, std::string_view shown);
    };

    void forget(std::string_view entry);
    void beginRead();
    void finishRead();

    Read known_;  // as the last read left them
    Read next_;   // met by this read so far
    std::size_t cursor_ = 0;
    bool reading_ = false;
  };

  TrashInfoCache();
  TrashInfoCache(const TrashInfoCache&) = delete;
  TrashInfoCache& operator=(const TrashInfoCache&) = delete;

  // Starts a read: forgets what changed since the last, and keeps the cache to this read
  // until the lock goes. finishRead must come before that.
  [[nodiscard]] std::unique_lock<std::mutex> beginRead();
  // The names of the info folder open as `infoFolder`, watched from now on; nullptr when it
  // cannot be watched. Only while a read holds the cache.
  Names* namesOf(int infoFolder);
  // What this read met becomes what is known.
  void finishRead();

 private:
  void forgetChanges();

  std::mutex mutex_;
  UniqueFd events_;                         // inotify; invalid when there is none
  std::unordered_map<int, Names> folders_;  // by watch
};

}  // namespace bramblet
