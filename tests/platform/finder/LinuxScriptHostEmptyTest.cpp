#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/LinuxScriptHost.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
namespace texts = testing::ScriptTexts;
using testing::TrashFixture;
using testing::WithoutFileCapabilities;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class LinuxScriptHostEmptyTest : public ::testing::Test {
 protected:
  std::optional<ScriptErrorInfo> empty() {
    const ScriptResult result = host.run(texts::emptyTrash);
    return result.errorInfo;
  }

  TrashFixture trash;
  LinuxScriptHost host{trash.roots()};
};

TEST_F(LinuxScriptHostEmptyTest, RemovesEveryEntryAndNothingOutsideTheTrash) {
  for (const std::string name : {"plain.txt", "-rf", "line\nbreak", ".hidden", "with space"}) {
    trash.trashFile(name, "contents of " + name);
  }
  TrashFixture::write(trash.files() / std::string(255, 'n'), "longest name");
  fs::create_directories(trash.files() / "tree" / "a" / "b");
  TrashFixture::write(trash.files() / "tree" / "a" / "b" / "leaf", "leaf");
  fs::create_directory_symlink(trash.outside() / "folder", trash.files() / "tree" / "escape");
  fs::create_symlink(trash.outside() / "precious.txt", trash.files() / "tree" / "a" / "file link");
  fs::create_directory_symlink(trash.outside() / "folder", trash.files() / "top link");
  fs::create_symlink(trash.outside(), trash.files() / "...");
  trash.writeInfo("tree", "/home/user/tree");
  trash.writeInfo("gone", "/home/user/gone");
  TrashFixture::backdate(trash.info() / "gone.trashinfo", 3600);  // left over, not on its way
  // Info files that stand for no entry: "." (files/ itself), ".." (the trash) and "".
  for (const std::string stem : {".", "..", ""}) trash.writeInfo(stem, "/home/user/x");
  TrashFixture::write(trash.info() / "notes.txt", "not an info file");
  TrashFixture::write(trash.trash() / "directorysizes", "");
  TrashFixture::write(trash.root() / "data" / "beside.txt", "beside the trash");
  const std::string before = testing::treeChecksum(trash.root(), trash.trash());

  EXPECT_FALSE(empty().has_value());

  EXPECT_TRUE(namesIn(trash.files()).empty());
  EXPECT_EQ(namesIn(trash.info()),
            (std::set<std::string>{".trashinfo", "..trashinfo", "...trashinfo", "notes.txt"}));
  EXPECT_TRUE(fs::exists(trash.trash() / "directorysizes"));
  EXPECT_EQ(testing::treeChecksum(trash.root(), trash.trash()), before);
  EXPECT_FALSE(empty().has_value()) << "emptying an empty Trash succeeds";
}

TEST_F(LinuxScriptHostEmptyTest, GivesTheUsersReadOnlyFoldersTheirWriteBitFirst) {
  fs::create_directories(trash.files() / "cache" / "module" / "locked");
  TrashFixture::write(trash.files() / "cache" / "module" / "locked" / "file", "x");
  TrashFixture::write(trash.files() / "cache" / "module" / "file", "x");
  fs::create_directories(trash.files() / "write only");
  TrashFixture::write(trash.files() / "write only" / "file", "x");
  trash.writeInfo("cache", "/home/user/cache");
  fs::permissions(trash.files() / "cache" / "module" / "locked", fs::perms::none);
  fs::permissions(trash.files() / "cache" / "module",
                  fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(trash.files() / "cache", fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(trash.files() / "write only", fs::perms::owner_write | fs::perms::owner_exec);
  fs::permissions(trash.files(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    WithoutFileCapabilities asUser;
    EXPECT_FALSE(empty().has_value());
  }
  EXPECT_TRUE(namesIn(trash.files()).empty());
  EXPECT_TRUE(namesIn(trash.info()).empty());
}

TEST_F(LinuxScriptHostEmptyTest, KeepsGoingPastEntriesItCannotRemoveAndKeepsTheirInfo) {
  constexpr uid_t someoneElse = 54321;
  for (const std::string name : {"theirs 1", "theirs 2"}) {
    fs::create_directories(trash.files() / name);
    TrashFixture::write(trash.files() / name / "inside", "x");
    trash.writeInfo(name, "/home/user/" + name);
    fs::permissions(trash.files() / name, fs::perms::owner_read | fs::perms::owner_exec);
    if (chown((trash.files() / name).c_str(), someoneElse, someoneElse) != 0) {
      GTEST_SKIP() << "needs root to make a folder that belongs to someone else";
    }
  }
  trash.trashFile("mine.txt", "x");
  std::optional<ScriptErrorInfo> error;
  {
    WithoutFileCapabilities asUser;
    error = empty();
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message,
            "Finder got an error: 2 items couldn't be removed (Permission denied).");
  EXPECT_EQ(namesIn(trash.files()), (std::set<std::string>{"theirs 1", "theirs 2"}));
  EXPECT_TRUE(fs::exists(trash.files() / "theirs 1" / "inside"));
  EXPECT_EQ(namesIn(trash.info()),
            (std::set<std::string>{"theirs 1.trashinfo", "theirs 2.trashinfo"}));

  fs::permissions(trash.files() / "theirs 2", fs::perms::owner_all);
  fs::remove_all(trash.files() / "theirs 2");
  TrashFixture::backdate(trash.info() / "theirs 2.trashinfo", 3600);
  {
    WithoutFileCapabilities asUser;
    error = empty();
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message, "Finder got an error: 1 item couldn't be removed (Permission denied).");
  EXPECT_EQ(namesIn(trash.info()), std::set<std::string>{"theirs 1.trashinfo"});
}

}  // namespace
}  // namespace bramblet
