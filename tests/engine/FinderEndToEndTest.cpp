// The provider and the emptier over the Linux stand-in, on a real Trash in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedScriptHost.h"
#include "engine/FinderTrashEmptier.h"
#include "engine/FinderTrashProvider.h"
#include "platform/finder/LinuxScriptHost.h"
#include "platform/finder/TrashFixture.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
using testing::awaitTask;
using testing::TrashFixture;
using testing::treeChecksum;

class FinderEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    trash.trashFile("report.txt", std::string(1000, 'r'),
                    "/home/user/Documents/report%20final.txt");
    fs::create_directories(trash.files() / "project" / "sub");
    TrashFixture::write(trash.files() / "project" / "a", std::string(300, 'a'));
    TrashFixture::write(trash.files() / "project" / "sub" / "b", std::string(700, 'b'));
    trash.writeInfo("project", "/home/user/project");
    // Links into the neighbourhood count as themselves and are never followed.
    fs::create_symlink(trash.outside() / "precious.txt", trash.files() / "link");
    trash.writeInfo("link", "/home/user/link");
    fs::create_directories(trash.files() / "escape");
    fs::create_directory_symlink(trash.outside() / "folder", trash.files() / "escape" / "out");
    trash.writeInfo("escape", "/home/user/escape");
  }

  std::string url(const std::string& name, bool folder) const {
    return "file://" + (trash.files() / name).string() + (folder ? "/" : "");
  }

  TrashFixture trash;
  ManualRunLoop loop;
  std::shared_ptr<LinuxScriptHost> host = std::make_shared<LinuxScriptHost>(trash.roots());
  std::shared_ptr<FinderTrashProvider> provider = std::make_shared<FinderTrashProvider>(host);
  FinderTrashEmptier emptier{host};
};

TEST_F(FinderEndToEndTest, ReadsTheTrashThenEmptiesItAndNothingElse) {
  const auto linkBytes =
      static_cast<std::int64_t>((trash.outside() / "precious.txt").string().size());
  const auto escapeBytes = static_cast<std::int64_t>((trash.outside() / "folder").string().size());
  EXPECT_EQ(provider->permission(), AutomationPermission::granted);
  EXPECT_EQ(awaitTask(loop, provider->summary()),
            (TrashSummary{4, 1000 + 1000 + linkBytes + escapeBytes, false}));

  const auto items = awaitTask(loop, provider->items());
  ASSERT_EQ(items.size(), 4u);
  const struct {
    std::string id, name;
    std::int64_t bytes;
    PileKind kind;
  } expected[] = {
      {url("escape", true), "escape", escapeBytes, PileKind::cardboard},
      {url("link", false), "link", linkBytes, PileKind::crumpledPaper},
      {url("project", true), "project", 1000, PileKind::cardboard},
      {url("report.txt", false), "report final.txt", 1000, PileKind::document},
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, expected[i].id);
    EXPECT_EQ(items[i].name, expected[i].name);
    EXPECT_EQ(items[i].bytes, expected[i].bytes) << expected[i].name;
    EXPECT_EQ(items[i].kind, expected[i].kind) << expected[i].name;
    EXPECT_FALSE(items[i].kindLabel.empty()) << expected[i].name;
  }

  const std::string outsideBefore = treeChecksum(trash.root(), trash.trash());
  awaitTask(loop, emptier.empty({.count = 4, .bytes = 0, .at = Date()}));
  EXPECT_EQ(awaitTask(loop, provider->summary()), (TrashSummary{0, 0, false}));
  EXPECT_TRUE(awaitTask(loop, provider->items()).empty());
  EXPECT_TRUE(fs::is_empty(trash.files()));
  EXPECT_TRUE(fs::is_empty(trash.info()));
  EXPECT_EQ(treeChecksum(trash.root(), trash.trash()), outsideBefore);

  // An empty Trash empties without complaint.
  awaitTask(loop, emptier.empty({}));
}

TEST_F(FinderEndToEndTest, TheStandInUnderstandsEverySizingScript) {
  EXPECT_TRUE(host->compile(FinderTrashProvider::summaryScript));
  EXPECT_TRUE(host->compile(FinderTrashProvider::itemsScript));
  EXPECT_TRUE(host->compile(FinderTrashProvider::sizeScript({0})));
  EXPECT_TRUE(host->compile(FinderTrashProvider::sizeScript({0, 1, 3, 99})));
  EXPECT_TRUE(host->compile(FinderTrashEmptier::emptyScript));
}

}  // namespace
}  // namespace bramblet
