#include "platform/finder/TrashRemoval.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/finder/DirectoryStream.h"
#include "platform/finder/MountBoundary.h"

namespace bramblet {
namespace {

constexpr std::string_view infoSuffix = ".trashinfo";

// Whether an info file's stem can stand for an entry of files/ at all: a stem of "", "."
// or ".." (or one with a "/") would make files/<stem> the folder itself, the trash folder
// or a path elsewhere.
bool namesEntry(std::string_view stem) {
  return !stem.empty() && stem != "." && stem != ".." && stem.find('/') == std::string_view::npos;
}

bool isGone(int result) { return result == 0 || errno == ENOENT; }

// A trasher writes an item's .trashinfo before it moves the item in, so an info file without
// its entry may be one whose item is on its way; only older ones are left over for good.
constexpr std::time_t orphanAge = 60;

}  // namespace

void TrashRemoval::empty(const TrashFolder& folder) {
  if (!folder.fd.valid()) {
    folderFailed_ = true;
    noteReason(folder.openError);
    return;
  }
  FolderWalk::Opened files = openForRemoval(folder.fd.get(), "files");
  FolderWalk::Opened info = openForRemoval(folder.fd.get(), "info");
  if (!files.fd.valid() && files.error != ENOENT) {
    folderFailed_ = true;
    noteReason(files.error);
    return;
  }
  if (files.fd.valid()) emptyFiles(files.fd.get(), info.fd.valid() ? info.fd.get() : -1);
  if (info.fd.valid()) removeOrphanedInfo(info.fd.get(), files.fd.valid() ? files.fd.get() : -1);
}

std::string TrashRemoval::failureMessage() const {
  if (itemsLeft_ == 0 && !folderFailed_) return {};
  std::string reasons;
  for (int reason : reasons_) {
    if (!reasons.empty()) reasons += ", ";
    reasons += strerrordesc_np(reason);
  }
  if (itemsLeft_ == 0) {
    return "Finder got an error: The Trash couldn't be emptied (" + reasons + ").";
  }
  return "Finder got an error: " + std::to_string(itemsLeft_) +
         (itemsLeft_ == 1 ? " item" : " items") + " couldn't be removed (" + reasons + ").";
}

void TrashRemoval::emptyFiles(int files, int info) {
  DirectoryStream listing(fcntl(files, F_DUPFD_CLOEXEC, 0));
  while (const dirent* entry = listing.next()) {
    const int error = FolderWalk::walk(files, entry->d_name, entry->d_type, *this);
    if (error != 0) {
      ++itemsLeft_;
      noteReason(error);
    } else if (info >= 0) {
      const std::string infoName = entry->d_name + std::string(infoSuffix);
      unlinkat(info, infoName.c_str(), 0);  // one that stays is swept up below
    }
  }
  if (listing.error() != 0) {
    folderFailed_ = true;
    noteReason(listing.error());
  }
}

void TrashRemoval::removeOrphanedInfo(int info, int files) {
  DirectoryStream listing(fcntl(info, F_DUPFD_CLOEXEC, 0));
  while (const dirent* entry = listing.next()) {
    const std::string_view name = entry->d_name;
    if (!name.ends_with(infoSuffix)) continue;
    const std::string stem(name.substr(0, name.size() - infoSuffix.size()));
    if (!namesEntry(stem)) continue;
    struct stat status {};
    const bool entryMayExist =
        files >= 0 &&
        !(!MountBoundary::statWithoutCrossing(files, stem.c_str(), status) && errno == ENOENT);
    if (entryMayExist) continue;
    if (MountBoundary::statWithoutCrossing(info, entry->d_name, status) &&
        status.st_mtime < started_ - orphanAge) {
      unlinkat(info, entry->d_name, 0);
    }
  }
}

FolderWalk::Opened TrashRemoval::openFolder(int parent, const char* name) {
  FolderWalk::Opened folder = openForRemoval(parent, name);
  if (folder.error == ENOENT) return {};
  // Replaced by a file or a link since it was listed: remove that itself.
  if (folder.error == ENOTDIR || folder.error == ELOOP) {
    return {UniqueFd(), isGone(unlinkat(parent, name, 0)) ? 0 : errno};
  }
  return folder;
}

bool TrashRemoval::handle(int folder, const char* name, unsigned char type, int& error) {
  if (type == DT_DIR) return false;
  if (isGone(unlinkat(folder, name, 0))) return true;
  if (errno == EISDIR) return false;
  error = errno;
  return true;
}

int TrashRemoval::finishFolder(int parent, const char* name, int error) {
  if (error != 0) return error;
  return isGone(unlinkat(parent, name, AT_REMOVEDIR)) ? 0 : errno;
}

// Opens a folder for listing and removing its contents. The user's own folders get their
// read, write and search bits first, as the desktop's file managers do, so read-only trees
// can be emptied; other people's folders are left as they are. A mount point is refused as
// busy without entering what is mounted there.
FolderWalk::Opened TrashRemoval::openForRemoval(int parent, const char* name) const {
  constexpr int listingFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  UniqueFd fd(MountBoundary::openWithoutCrossing(parent, name, listingFlags));
  if (!fd.valid() && errno == EXDEV) return {UniqueFd(), EBUSY};
  if (fd.valid()) {
    struct stat status {};
    if (fstat(fd.get(), &status) == 0 && status.st_uid == uid_ &&
        (status.st_mode & S_IRWXU) != S_IRWXU) {
      fchmod(fd.get(), (status.st_mode & 07777) | S_IRWXU);
    }
    return {std::move(fd), 0};
  }
  if (errno != EACCES) return {UniqueFd(), errno};
  // Unreadable: reach the folder without reading it, and change the bits of exactly the
  // folder that was opened (through its descriptor, never through the name again).
  UniqueFd handle(MountBoundary::openWithoutCrossing(
      parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!handle.valid() && errno == EXDEV) return {UniqueFd(), EBUSY};
  struct stat status {};
  if (!handle.valid() || fstat(handle.get(), &status) != 0 || status.st_uid != uid_) {
    return {UniqueFd(), EACCES};
  }
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(handle.get());
  if (chmod(byDescriptor.c_str(), (status.st_mode & 07777) | S_IRWXU) != 0) {
    return {UniqueFd(), EACCES};
  }
  UniqueFd opened(MountBoundary::openWithoutCrossing(handle.get(), ".", listingFlags));
  const int error = opened.valid() ? 0 : errno;
  return {std::move(opened), error};
}

void TrashRemoval::noteReason(int error) {
  if (std::find(reasons_.begin(), reasons_.end(), error) == reasons_.end()) {
    reasons_.push_back(error);
  }
}

}  // namespace bramblet
