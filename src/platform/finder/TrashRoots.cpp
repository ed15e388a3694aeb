#include "platform/finder/TrashRoots.h"

#include <unistd.h>

#include <cstdlib>

namespace bramblet {
namespace {

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

TrashRoots TrashRoots::forUser(const char* xdgDataHome, const char* home, uid_t uid) {
  TrashRoots roots;
  roots.uid = uid;
  if (isAbsolute(xdgDataHome)) {
    roots.homeTrash = std::string(xdgDataHome) + "/Trash";
  } else if (isAbsolute(home)) {
    roots.homeTrash = std::string(home) + "/.local/share/Trash";
  }
  return roots;
}

TrashRoots TrashRoots::current() {
  TrashRoots roots = forUser(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), getuid());
  roots.mountTable = "/proc/self/mountinfo";
  return roots;
}

}  // namespace bramblet
