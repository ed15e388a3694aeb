#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/finder/FolderWalk.h"
#include "platform/finder/TrashFolder.h"
#include "platform/finder/UniqueFd.h"

namespace bramblet {

// Empties trash folders in one pass, with calls relative to open folders that never follow
// a symbolic link, so nothing outside a trash folder is ever touched whatever the names.
// An entry's .trashinfo goes only once all of the entry is gone; an entry that cannot be
// removed does not stop the others.
class TrashRemoval final : private FolderWalk::Visitor {
 public:
  explicit TrashRemoval(uid_t uid) : uid_(uid), started_(std::time(nullptr)) {}

  void empty(const TrashFolder& folder);

  // Top-level entries that stayed.
  int itemsLeft() const { return itemsLeft_; }
  // What the user is told when something stayed; empty when all went.
  std::string failureMessage() const;

 private:
  void emptyFiles(int files, int info);
  void removeOrphanedInfo(int info, int files);
  FolderWalk::Opened openFolder(int parent, const char* name) override;
  bool handle(int folder, const char* name, unsigned char type, int& error) override;
  int finishFolder(int parent, const char* name, int error) override;
  FolderWalk::Opened openForRemoval(int parent, const char* name) const;
  void noteReason(int error);

  uid_t uid_;
  std::time_t started_;
  int itemsLeft_ = 0;
  bool folderFailed_ = false;
  std::vector<int> reasons_;
};

}  // namespace bramblet
