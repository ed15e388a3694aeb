#include <gtest/gtest.h>

#include <string>

#include "platform/finder/TrashFolder.h"

namespace bramblet {
namespace {

// Network and user-space file systems may block every look for as long as their server or
// process is away, so their volumes are not searched for trashes; local disks are, also
// those that a user-space driver serves from a block device (fuseblk).
TEST(VolumeFileSystem, NetworkAndUserSpaceVolumesAreNotSearched) {
  struct Case {
    const char* type;
    bool searched;
  };
  const Case cases[] = {
      {"ext4", true},
      {"btrfs", true},
      {"vfat", true},
      {"fuseblk", true},
      {"nfs", false},
      {"nfs4", false},
      {"cifs", false},
      {"smb3", false},
      {"smbfs", false},
      {"ncpfs", false},
      {"afs", false},
      {"ceph", false},
      {"9p", false},
      {"glusterfs", false},
      {"davfs", false},
      {"fuse", false},
      {"fuse.sshfs", false},
      {"fuse.rclone", false},
      {"fuse.gvfsd-fuse", false},
  };
  for (const Case& c : cases) {
    const std::string line =
        std::string("60 28 0:70 / /mnt/volume rw,relatime - ") + c.type + " server:/share rw";
    EXPECT_EQ(TrashFolder::volumes(line).size(), c.searched ? 1u : 0u) << c.type;
  }
}

// udisks2 mounts USB drives under /run/media; the rest of /run is the system's own.
TEST(VolumeFileSystem, OfRunOnlyRemovableMediaAreSearched) {
  struct Case {
    const char* mountPoint;
    bool searched;
  };
  const Case cases[] = {
      {"/run/media/u/USB\\040STICK", true}, {"/run/media", true}, {"/run/user/1000", false},
      {"/run/mediaplayer", false},          {"/run", false},      {"/run/lock", false},
  };
  for (const Case& c : cases) {
    const std::string line =
        std::string("60 28 8:17 / ") + c.mountPoint + " rw,nosuid - ext4 /dev/sdb1 rw";
    EXPECT_EQ(TrashFolder::volumes(line).size(), c.searched ? 1u : 0u) << c.mountPoint;
  }
}

}  // namespace
}  // namespace bramblet
