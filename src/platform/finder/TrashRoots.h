#pragma once

#include <sys/types.h>

#include <string>

namespace bramblet {

// Where the user's trashes are looked for: the home trash and the volumes of a mount table.
struct TrashRoots {
  // Absolute path of the home trash; empty when none resolves.
  std::string homeTrash;
  // A file in /proc/<pid>/mountinfo form listing the mounted volumes; empty for none.
  std::string mountTable;
  uid_t uid = 0;

  // $XDG_DATA_HOME/Trash, else $HOME/.local/share/Trash (relative values do not count).
  static TrashRoots forUser(const char* xdgDataHome, const char* home, uid_t uid);
  // The current user's, with the volumes of /proc/self/mountinfo.
  static TrashRoots current();
};

}  // namespace bramblet
