#pragma once

#include <sys/types.h>

#include <cstdint>

namespace bramblet::MountBoundary {

// Whether the folder open as `folder` is on the same mount as the open folder `parent`. A file
// system mounted inside the Trash (a USB drive, a network share, a bind mount) holds files
// that were never trashed, so walks stop there. Compares mount ids, as a bind mount of the
// same device has the same device number; without mount ids, compares device numbers. False
// when either cannot be examined.
bool sameMount(int parent, int folder);

// Whether the open folder is on the mount of that id, as the mount table numbers them; on a
// kernel without mount ids, whether it is on that device. False when it cannot be examined.
bool onMount(int folder, std::uint64_t mountId, dev_t device);

}  // namespace bramblet::MountBoundary
