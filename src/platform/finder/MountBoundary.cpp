#include "platform/finder/MountBoundary.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/finder/UniqueFd.h"

namespace bramblet::MountBoundary {

int openWithoutCrossing(int parent, const char* name, int flags) {
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags);
  how.resolve = RESOLVE_NO_XDEV;
  return static_cast<int>(syscall(SYS_openat2, parent, name, &how, sizeof how));
}

bool statWithoutCrossing(int parent, const char* name, struct stat& status) {
  const UniqueFd fd(openWithoutCrossing(parent, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
  return fd.valid() && fstat(fd.get(), &status) == 0;
}

bool onMount(int folder, std::uint64_t mountId, dev_t device) {
  struct statx mount {};
  if (statx(folder, "", AT_EMPTY_PATH, STATX_MNT_ID, &mount) != 0) return false;
  if ((mount.stx_mask & STATX_MNT_ID) != 0) return mount.stx_mnt_id == mountId;
  return makedev(mount.stx_dev_major, mount.stx_dev_minor) == device;
}

}  // namespace bramblet::MountBoundary
