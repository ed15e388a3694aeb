#pragma once

namespace bramblet::MountBoundary {

// Whether the folder open as `folder` is on the same mount as the open folder `parent`. A file
// system mounted inside the Trash (a USB drive, a network share, a bind mount) holds files
// that were never trashed, so walks stop there. Compares mount ids, as a bind mount of the
// same device has the same device number; without mount ids, compares device numbers. False
// when either cannot be examined.
bool sameMount(int parent, int folder);

}  // namespace bramblet::MountBoundary
