#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/finder/TrashInfoCache.h"
#include "platform/finder/TrashRoots.h"
#include "platform/finder/UniqueFd.h"

namespace bramblet {

// A trash folder that exists but cannot be read; the message is the one the user sees.
class TrashAccessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One top-level entry of the Trash: a name under files/ of one trash folder.
struct TrashEntry {
  std::size_t folder;
  std::string name;
  unsigned char type;  // as the listing gives it, DT_UNKNOWN when it does not
};

// The entries of all the user's trash folders, in a stable order (folders as found, names
// byte-wise sorted), read without ever following a symbolic link out of the Trash. Made
// and used by one script run on one thread (the info files of a large Trash it reads in
// threads of its own, all finished before a name is given).
class TrashContents {
 public:
  // Throws TrashAccessError when a trash folder exists but cannot be listed. With a cache,
  // names come from it where they are known, and it is held until this read ends.
  explicit TrashContents(const TrashRoots& roots, TrashInfoCache* names = nullptr);
  ~TrashContents();
  TrashContents(const TrashContents&) = delete;
  TrashContents& operator=(const TrashContents&) = delete;

  const std::vector<TrashEntry>& entries() const { return entries_; }

  // The entry's own status (a link is the link itself); absent when it is gone. A file system
  // mounted at the entry is not entered: the entry is of the type its listing gives (a folder
  // when it gives none) and of size 0. Of an entry listed as a folder, only the type is given,
  // from the listing, as a read needs nothing more of it.
  std::optional<struct stat> status(const TrashEntry& entry) const;
  // Texts are built in buffers reused for every entry, as a listing needs each only until
  // it is copied into its reply; each stays valid until the next call of the same function.
  std::string_view url(const TrashEntry& entry, bool isFolder) const;
  // The original name from the entry's .trashinfo, else the entry's own name, as UTF-8. With
  // a cache, asked for in the order of the entries.
  std::string_view displayName(const TrashEntry& entry) const;
  // Bytes of the entry and everything under it, links counted as themselves and file systems
  // mounted inside as nothing; absent when some part of it cannot be read.
  std::optional<std::int64_t> measure(const TrashEntry& entry) const;

 private:
  // An info file as its folder lists it.
  struct ListedInfo {
    std::string entry;  // the name of the entry it is the info of
    bool isRegular;     // else the listing did not give its type
  };

  struct Folder {
    std::string filesUrl;  // of the folder's files/, ending in "/"
    UniqueFd files;
    UniqueFd info;
    TrashInfoCache::Names* names = nullptr;  // known names shown for its entries
    std::size_t firstEntry = 0;              // its entries in entries_, up to endEntry
    std::size_t endEntry = 0;
    // Its info files, sorted; made at the first name asked when none is known, else never.
    mutable std::optional<std::vector<ListedInfo>> listedInfo;
    mutable bool listingDecided = false;
    // With the listing, the original names of many entries are read at once, in several
    // threads, in the order of its entries; empty otherwise.
    mutable std::vector<std::optional<std::string>> namesReadAhead;
  };

  std::optional<std::string_view> originalName(const Folder& folder, const TrashEntry& entry) const;
  const std::vector<ListedInfo>* infoListing(const Folder& folder) const;
  void readNamesAhead(const Folder& folder) const;
  static std::optional<std::vector<ListedInfo>> listInfo(int infoFolder);
  static std::optional<std::string_view> readOriginalName(int infoFolder, const std::string& entry,
                                                          const std::vector<ListedInfo>* listed,
                                                          std::string& info, std::string& decoded);

  TrashInfoCache* names_;
  std::unique_lock<std::mutex> namesLock_;
  std::vector<Folder> folders_;
  std::vector<TrashEntry> entries_;
  mutable std::string urlBuffer_;
  mutable std::string infoBuffer_;     // a .trashinfo file's contents
  mutable std::string decodedBuffer_;  // its decoded Path=
  mutable std::string nameBuffer_;     // a name with invalid UTF-8 replaced
};

}  // namespace bramblet
