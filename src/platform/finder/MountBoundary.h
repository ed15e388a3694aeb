#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>

namespace bramblet::MountBoundary {

// A file system mounted inside the Trash (a USB drive, a network share, a bind mount) holds
// files that were never trashed, and one whose server stopped answering (FUSE, sshfs, NFS)
// blocks every call that enters it, for good. Everything below a trash folder is therefore
// opened and examined with these, which fail with EXDEV at a mount point instead of
// entering the file system mounted there.

// openat of name in the open folder parent, never crossing a mount point; -1 with errno.
int openWithoutCrossing(int parent, const char* name, int flags);

// The status of name in parent itself (a link is the link), found the same way; false with
// errno when it cannot be had (EXDEV at a mount point).
bool statWithoutCrossing(int parent, const char* name, struct stat& status);

// Whether the open folder is on the mount of that id, as the mount table numbers them; on a
// kernel without mount ids, whether it is on that device. False when it cannot be examined.
bool onMount(int folder, std::uint64_t mountId, dev_t device);

}  // namespace bramblet::MountBoundary
