#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/LinuxScriptHost.h"
#include "platform/finder/TrashFolder.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
using testing::TrashFixture;

constexpr uid_t someoneElse = 54321;

// A folder outside laid out like a trash, with something in it.
fs::path fakeTrash(const TrashFixture& trash) {
  const fs::path fake = trash.outside() / "fake";
  fs::create_directories(fake / "files");
  fs::create_directories(fake / "info");
  TrashFixture::write(fake / "files" / "victim.txt", "not trashed");
  return fake;
}

void replaceWithLink(const fs::path& folder, const fs::path& target) {
  fs::remove_all(folder);
  fs::create_directory_symlink(target, folder);
}

// Only the user's own folders are taken for the home trash and its parts; the home trash may
// be the user's own link, its parts no links.
TEST(HomeTrash, IsRefusedUnlessItAndItsPartsAreTheUsersOwnFolders) {
  struct Case {
    const char* what;
    std::function<bool(const TrashFixture&)> make;  // false when it cannot be made here
    int error;
  };
  const Case cases[] = {
      {"ordinary", [](const TrashFixture&) { return true; }, 0},
      {"without info", [](const TrashFixture& t) { return fs::remove(t.info()); }, 0},
      {"the user's own link to a trash elsewhere",
       [](const TrashFixture& t) {
         replaceWithLink(t.trash(), fakeTrash(t));
         return true;
       },
       0},
      {"someone else's link",
       [](const TrashFixture& t) {
         replaceWithLink(t.trash(), fakeTrash(t));
         return lchown(t.trash().c_str(), someoneElse, 0) == 0;
       },
       EACCES},
      {"files a link",
       [](const TrashFixture& t) {
         replaceWithLink(t.files(), fakeTrash(t) / "files");
         return true;
       },
       ENOTDIR},
      {"info a link",
       [](const TrashFixture& t) {
         replaceWithLink(t.info(), fakeTrash(t) / "info");
         return true;
       },
       ENOTDIR},
      {"someone else's",
       [](const TrashFixture& t) { return chown(t.trash().c_str(), someoneElse, 0) == 0; }, EACCES},
      {"files someone else's",
       [](const TrashFixture& t) { return chown(t.files().c_str(), someoneElse, 0) == 0; }, EACCES},
      {"info someone else's",
       [](const TrashFixture& t) { return chown(t.info().c_str(), someoneElse, 0) == 0; }, EACCES},
  };
  for (const Case& c : cases) {
    TrashFixture trash;
    if (!c.make(trash)) continue;  // chown needs root
    const std::vector<TrashFolder> folders = TrashFolder::openAll(trash.roots());
    ASSERT_EQ(folders.size(), 1u) << c.what;
    EXPECT_EQ(folders[0].openError, c.error) << c.what;
    EXPECT_EQ(folders[0].fd.valid(), c.error == 0) << c.what;
  }
}

TEST(HomeTrash, EmptyingThroughALinkSomeoneElsePlantedTouchesNothing) {
  TrashFixture trash;
  replaceWithLink(trash.trash(), fakeTrash(trash));
  if (lchown(trash.trash().c_str(), someoneElse, 0) != 0) GTEST_SKIP() << "lchown needs root";
  const std::string before = testing::treeChecksum(trash.outside());

  const ScriptResult result = LinuxScriptHost(trash.roots()).run(testing::ScriptTexts::emptyTrash);

  ASSERT_TRUE(result.errorInfo.has_value());
  EXPECT_EQ(result.errorInfo->message,
            "Finder got an error: The Trash couldn't be emptied (Permission denied).");
  EXPECT_EQ(testing::treeChecksum(trash.outside()), before);
}

}  // namespace
}  // namespace bramblet
