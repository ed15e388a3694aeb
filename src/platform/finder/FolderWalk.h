#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/finder/UniqueFd.h"

namespace bramblet {

// Walks an entry and, when it is a folder, everything under it, depth first on a stack of its
// own rather than the call stack, so no depth is too deep. Only the deepest folders keep
// their descriptors; one whose descriptor was let go is reached again from its subfolder
// through "..", and walked on only when that is still the very folder that was left.
class FolderWalk {
 public:
  // A subfolder opened for listing; without a descriptor, the reason it is not walked, 0 when
  // there is nothing to walk.
  struct Opened {
    UniqueFd fd;
    int error = 0;
  };

  class Visitor {
   public:
    // Opens the subfolder name of parent for listing.
    virtual Opened openFolder(int parent, const char* name) = 0;
    // Handles the entry name (of a dirent type, DT_UNKNOWN when not known) of folder, with
    // a failure in error; false when it is a folder to walk into.
    virtual bool handle(int folder, const char* name, unsigned char type, int& error) = 0;
    // The subfolder name of parent has been walked with the first error met (0 for none);
    // its own result.
    virtual int finishFolder(int parent, const char* name, int error) = 0;

   protected:
    ~Visitor() = default;
  };

  // Folders more than this many levels above the current one let go of their descriptors.
  static constexpr std::size_t openLevels = 64;

  // Walks the entry name of parent; the first error met, 0 when none. A failure inside does not
  // stop the walk of the rest, unless the way back up is lost.
  static int walk(int parent, const char* name, unsigned char type, Visitor& visitor);

 private:
  struct Level {
    UniqueFd fd;  // invalid once let go
    dev_t device;
    ino_t inode;
    std::string name;                     // in the folder above
    std::vector<std::string> subfolders;  // still to walk
    int error = 0;
  };

  FolderWalk(int root, Visitor& visitor) : root_(root), visitor_(visitor) {}

  int run(const char* name);
  int enter(std::string name);
  int leave();
  int reopen(Level& level, int subfolder);

  int root_;
  Visitor& visitor_;
  std::vector<Level> levels_;
};

}  // namespace bramblet
