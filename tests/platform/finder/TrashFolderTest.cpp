#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/LinuxScriptHost.h"
#include "platform/finder/TrashFolder.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
using testing::TrashFixture;

TEST(TrashRoots, HomeTrashFollowsTheDataFolder) {
  struct Case {
    const char* dataHome;
    const char* home;
    std::string trash;
  };
  const Case cases[] = {
      {"/x/data", "/home/u", "/x/data/Trash"},
      {nullptr, "/home/u", "/home/u/.local/share/Trash"},
      {"relative/data", "/home/u", "/home/u/.local/share/Trash"},
      {"", "/home/u", "/home/u/.local/share/Trash"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrashRoots::forUser(c.dataHome, c.home, 1000).homeTrash, c.trash);
  }
}

TEST(TrashFolder, VolumesOfTheMountTable) {
  const std::string table =
      "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
      "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
      "40 28 0:40 / /run/user/1000/doc rw - fuse.portal portal rw\n"
      "41 28 0:41 / /dev/shm rw - tmpfs tmpfs rw\n"
      "50 28 8:1 / /media/u/My\\040Disk rw,nosuid shared:1 master:2 - vfat /dev/sda1 rw\n"
      "51 28 8:2 / /mnt/plain rw - ext4 /dev/sdb1 rw\n"
      "52 28 0:50 / /auto rw - autofs systemd-1 rw\n"
      "garbage line\n"
      "53 28 8:3 / /tmp rw - tmpfs tmpfs rw";
  EXPECT_EQ(TrashFolder::volumes(table),
            (std::vector<TrashFolder::Volume>{{"/", 28, makedev(254, 0)},
                                              {"/media/u/My Disk", 50, makedev(8, 1)},
                                              {"/mnt/plain", 51, makedev(8, 2)}}));
}

class VolumeTrashTest : public ::testing::Test {
 protected:
  VolumeTrashTest() {
    mountTable = home.root() / "mountinfo";
    roots = home.roots();
    roots.mountTable = mountTable;
    uidText = std::to_string(roots.uid);
  }

  // A mounted volume at root()/name, listed in the mount table with the mount and device it
  // is on (or, when elsewhere, with another mount's).
  fs::path volume(const std::string& name, bool elsewhere = false) {
    const fs::path top = home.root() / name;
    fs::create_directories(top);
    std::string escaped;
    for (char c : top.string()) escaped += c == ' ' ? std::string("\\040") : std::string(1, c);
    struct statx mount {};
    statx(AT_FDCWD, top.c_str(), 0, STATX_MNT_ID, &mount);
    table += std::to_string(mount.stx_mnt_id + (elsewhere ? 1 : 0)) + " 28 " +
             std::to_string(mount.stx_dev_major) + ":" +
             std::to_string(mount.stx_dev_minor + (elsewhere ? 1 : 0)) + " / " + escaped +
             " rw - ext4 /dev/sdz rw\n";
    TrashFixture::write(mountTable, table);
    return top;
  }

  std::vector<std::string> paths() {
    std::vector<std::string> result;
    for (const auto& folder : TrashFolder::openAll(roots)) result.push_back(folder.path);
    return result;
  }

  TrashFixture home;
  TrashRoots roots;
  fs::path mountTable;
  std::string uidText;
  std::string table;
};

TEST_F(VolumeTrashTest, VolumeTrashesPassTheFreedesktopChecks) {
  const fs::path own = volume("usb stick") / (".Trash-" + uidText);
  fs::create_directories(own / "files");
  const fs::path sharedTop = volume("shared");
  fs::create_directories(sharedTop / ".Trash" / uidText);
  fs::permissions(sharedTop / ".Trash", fs::perms::all | fs::perms::sticky_bit);
  const fs::path notSticky = volume("not sticky");
  fs::create_directories(notSticky / ".Trash" / uidText);
  const fs::path linked = volume("linked");
  fs::create_directories(home.root() / "elsewhere" / ".Trash");
  fs::permissions(home.root() / "elsewhere" / ".Trash", fs::perms::all | fs::perms::sticky_bit);
  fs::create_directories(home.root() / "elsewhere" / ".Trash" / uidText);
  fs::create_directory_symlink(home.root() / "elsewhere" / ".Trash", linked / ".Trash");
  fs::create_directory_symlink(home.root() / "elsewhere", linked / (".Trash-" + uidText));
  volume("usb stick");  // the same volume mounted twice counts once

  EXPECT_EQ(paths(), (std::vector<std::string>{home.trash(), own.string(),
                                               (sharedTop / ".Trash" / uidText).string()}));
}

TEST_F(VolumeTrashTest, AVolumeTrashOfSomeoneElseIsNotUsed) {
  const fs::path theirs = volume("theirs") / (".Trash-" + uidText);
  fs::create_directories(theirs);
  if (chown(theirs.c_str(), roots.uid + 1, 0) != 0) GTEST_SKIP() << "needs root to chown";
  EXPECT_EQ(paths(), std::vector<std::string>{home.trash()});
}

TEST_F(VolumeTrashTest, AFolderInPlaceOfTheMountedVolumeIsNotUsed) {
  fs::create_directories(volume("swapped", true) / (".Trash-" + uidText) / "files");
  EXPECT_EQ(paths(), std::vector<std::string>{home.trash()});
}

TEST_F(VolumeTrashTest, ItemsComeFromEveryTrashAndEmptyingEmptiesThemAll) {
  home.trashFile("at home.txt", "1");
  const fs::path own = volume("disk") / (".Trash-" + uidText);
  fs::create_directories(own / "files");
  fs::create_directories(own / "info");
  TrashFixture::write(own / "files" / "on disk.txt", "22");
  TrashFixture::write(own / "info" / "on disk.txt.trashinfo",
                      "[Trash Info]\nPath=docs/on%20disk.txt\n");
  LinuxScriptHost host(roots);

  const Descriptor items = *host.run(testing::ScriptTexts::items).reply;
  ASSERT_EQ(items.atIndex(2)->numberOfItems(), 2);
  EXPECT_EQ(items.atIndex(2)->atIndex(1)->stringValue(), "at home.txt");
  EXPECT_EQ(items.atIndex(2)->atIndex(2)->stringValue(), "on disk.txt");
  EXPECT_EQ(host.run(testing::ScriptTexts::sizing("2")).reply->atIndex(1)->atIndex(2),
            Descriptor::real(2));

  EXPECT_FALSE(host.run(testing::ScriptTexts::emptyTrash).errorInfo.has_value());
  EXPECT_TRUE(fs::is_empty(own / "files"));
  EXPECT_TRUE(fs::is_empty(own / "info"));
  EXPECT_TRUE(fs::is_empty(home.files()));
}

}  // namespace
}  // namespace bramblet
