#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PrivateMountNamespace.h"
#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/LinuxScriptHost.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
namespace texts = testing::ScriptTexts;
using testing::TrashFixture;

// A trashed folder with a folder from outside the Trash bind-mounted inside it (the same
// device, so only the mount tells them apart). The mounted folder is read-only, as a
// removal would change that first.
class TrashMountTest : public ::testing::Test {
 protected:
  TrashMountTest() {
    fs::create_directories(mountPoint);
    TrashFixture::write(trash.files() / "tree" / "own.txt", "123");
    trash.writeInfo("tree", "/home/user/tree");
    fs::permissions(mounted, fs::perms::owner_read | fs::perms::owner_exec);
    before = testing::treeChecksum(trash.outside());
  }

  // Runs script with the folder mounted; its reply's text form, written down by the child.
  std::string runMounted(const std::string& script) {
    const fs::path result = trash.root() / "result";
    const int status = testing::inPrivateMountNamespace([&] {
      if (mount(mounted.c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return testing::mountingNotPermitted;
      }
      const ScriptResult reply = LinuxScriptHost(trash.roots()).run(script);
      std::ofstream(result) << (reply.errorInfo
                                    ? reply.errorInfo->message.value_or("")
                                    : std::to_string(
                                          reply.reply->atIndex(1)->atIndex(2)->doubleValue()));
      return 0;
    });
    if (status == testing::mountingNotPermitted) return {};
    EXPECT_EQ(status, 0);
    std::ifstream file(result);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  TrashFixture trash;
  fs::path mounted = trash.outside() / "folder";
  fs::path mountPoint = trash.files() / "tree" / "mounted";
  std::string before;
};

TEST_F(TrashMountTest, EmptyingLeavesAFileSystemMountedInsideAndKeepsItsEntry) {
  const std::string message = runMounted(texts::emptyTrash);
  if (message.empty()) GTEST_SKIP() << "the sandbox permits no private mount namespace";

  EXPECT_EQ(message, "Finder got an error: 1 item couldn't be removed (Device or resource busy).");
  EXPECT_EQ(testing::treeChecksum(trash.outside()), before);
  EXPECT_TRUE(fs::exists(mountPoint));
  EXPECT_FALSE(fs::exists(trash.files() / "tree" / "own.txt"));
  EXPECT_TRUE(fs::exists(trash.info() / "tree.trashinfo"));
}

TEST_F(TrashMountTest, SizingCountsAFileSystemMountedInsideAsNothing) {
  const std::string size = runMounted(texts::sizing("1"));
  if (size.empty()) GTEST_SKIP() << "the sandbox permits no private mount namespace";

  EXPECT_EQ(std::stod(size), 3);
  EXPECT_EQ(testing::treeChecksum(trash.outside()), before);
}

}  // namespace
}  // namespace bramblet
