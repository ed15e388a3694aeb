#include "platform/finder/MountBoundary.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace bramblet::MountBoundary {

bool sameMount(int parent, int folder) {
  struct statx above {};
  struct statx below {};
  if (statx(parent, "", AT_EMPTY_PATH, STATX_MNT_ID, &above) != 0 ||
      statx(folder, "", AT_EMPTY_PATH, STATX_MNT_ID, &below) != 0) {
    return false;
  }
  if ((above.stx_mask & below.stx_mask & STATX_MNT_ID) != 0) {
    return above.stx_mnt_id == below.stx_mnt_id;
  }
  return above.stx_dev_major == below.stx_dev_major && above.stx_dev_minor == below.stx_dev_minor;
}

}  // namespace bramblet::MountBoundary
