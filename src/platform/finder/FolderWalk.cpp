#include "platform/finder/FolderWalk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/finder/DirectoryStream.h"
#include "platform/finder/MountBoundary.h"

namespace bramblet {
namespace {

void keepFirst(int& first, int error) {
  if (first == 0) first = error;
}

}  // namespace

int FolderWalk::walk(int parent, const char* name, unsigned char type, Visitor& visitor) {
  int error = 0;
  if (visitor.handle(parent, name, type, error)) return error;
  return FolderWalk(parent, visitor).run(name);
}

int FolderWalk::run(const char* name) {
  const int failure = enter(name);
  if (levels_.empty()) return failure;
  while (true) {
    std::vector<std::string>& subfolders = levels_.back().subfolders;
    if (!subfolders.empty()) {
      std::string next = std::move(subfolders.back());
      subfolders.pop_back();
      const std::size_t above = levels_.size() - 1;
      const int error = enter(std::move(next));  // may grow levels_
      keepFirst(levels_[above].error, error);
      continue;
    }
    const int result = leave();
    if (levels_.empty()) return result;
    keepFirst(levels_.back().error, result);
  }
}

// Opens and lists a subfolder of the current folder, handling the entries that are not folders
// and keeping the names of those that are; its failure when it is not entered.
int FolderWalk::enter(std::string name) {
  const int parent = levels_.empty() ? root_ : levels_.back().fd.get();
  Opened opened = visitor_.openFolder(parent, name.c_str());
  if (!opened.fd.valid()) return opened.error;
  struct stat status {};
  if (fstat(opened.fd.get(), &status) != 0) return errno;
  Level level{std::move(opened.fd), status.st_dev, status.st_ino, std::move(name), {}, 0};
  DirectoryStream listing(fcntl(level.fd.get(), F_DUPFD_CLOEXEC, 0));
  while (const dirent* entry = listing.next()) {
    int error = 0;
    if (!visitor_.handle(level.fd.get(), entry->d_name, entry->d_type, error)) {
      level.subfolders.emplace_back(entry->d_name);
    }
    keepFirst(level.error, error);
  }
  keepFirst(level.error, listing.error());
  if (levels_.size() >= openLevels) levels_[levels_.size() - openLevels].fd.reset();
  levels_.push_back(std::move(level));
  return 0;
}

// Ends the current folder, back in the one above; the folder's own result.
int FolderWalk::leave() {
  Level level = std::move(levels_.back());
  levels_.pop_back();
  if (!levels_.empty() && !levels_.back().fd.valid()) {
    if (const int error = reopen(levels_.back(), level.fd.get()); error != 0) {
      levels_.clear();  // every folder above has let go of its descriptor too
      return error;
    }
  }
  level.fd.reset();
  return visitor_.finishFolder(levels_.empty() ? root_ : levels_.back().fd.get(),
                               level.name.c_str(), level.error);
}

// Gets back the descriptor of a folder through its subfolder's "..", provided that leads to the
// same folder as on the way down: one moved meanwhile is left as busy.
int FolderWalk::reopen(Level& level, int subfolder) {
  UniqueFd fd(MountBoundary::openWithoutCrossing(subfolder, "..",
                                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return errno;
  struct stat status {};
  if (fstat(fd.get(), &status) != 0) return errno;
  if (status.st_dev != level.device || status.st_ino != level.inode) return EBUSY;
  level.fd = std::move(fd);
  return 0;
}

}  // namespace bramblet
