#include "platform/finder/MountBoundary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <optional>

namespace bramblet::MountBoundary {

namespace {

std::optional<struct statx> mountOf(int fd) {
  struct statx status {};
  if (statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &status) != 0) return std::nullopt;
  return status;
}

dev_t deviceOf(const struct statx& status) {
  return makedev(status.stx_dev_major, status.stx_dev_minor);
}

}  // namespace

bool sameMount(int parent, int folder) {
  const auto above = mountOf(parent);
  const auto below = mountOf(folder);
  if (!above || !below) return false;
  if ((above->stx_mask & below->stx_mask & STATX_MNT_ID) != 0) {
    return above->stx_mnt_id == below->stx_mnt_id;
  }
  return deviceOf(*above) == deviceOf(*below);
}

bool onMount(int folder, std::uint64_t mountId, dev_t device) {
  const auto mount = mountOf(folder);
  if (!mount) return false;
  if ((mount->stx_mask & STATX_MNT_ID) != 0) return mount->stx_mnt_id == mountId;
  return deviceOf(*mount) == device;
}

}  // namespace bramblet::MountBoundary
