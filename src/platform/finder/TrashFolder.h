#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/finder/TrashRoots.h"
#include "platform/finder/UniqueFd.h"

namespace bramblet {

// One of the user's trash folders, opened once its checks passed, so that later steps work
// on the folder that was checked even if a path is swapped meanwhile.
struct TrashFolder {
  std::string path;
  UniqueFd fd;        // an O_PATH descriptor of the folder; invalid when opening failed
  int openError = 0;  // errno of the failed open

  // The home trash (unless it is missing) and then each volume's trashes that pass the
  // freedesktop.org checks, each folder once. The home trash comes with an error instead
  // unless it and its files/ and info/ are the user's own folders (the home trash may be the
  // user's own link to one; files/ and info/ no links).
  static std::vector<TrashFolder> openAll(const TrashRoots& roots);

  // A mounted volume: where, and the mount and device the mount table gives it.
  struct Volume {
    std::string mountPoint;
    std::uint64_t mountId = 0;
    dev_t device = 0;
    bool operator==(const Volume&) const = default;
  };

  // The volumes of a mountinfo text that can hold a user's trash (pseudo file systems and
  // the kernel's own folders left out), in the table's order. Network and user-space file
  // systems are left out too, as one that hangs would hang every look.
  static std::vector<Volume> volumes(std::string_view mountInfo);
};

}  // namespace bramblet
