#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/LinuxScriptHost.h"
#include "platform/finder/UniqueFd.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
namespace texts = testing::ScriptTexts;
using testing::TrashFixture;

// Enough entries for the first read of their names to read many info files at once.
constexpr int manyEntries = 3000;

// Every kind of entry and info file a broken tool or a hostile user leaves in the Trash.
void trashOddOnes(const TrashFixture& trash) {
  trash.trashFile("encoded", "2", "/home/user/caf%C3%A9%20menu.pdf");
  trash.trashFile("bad escape", "3", "/home/user/100%zz.txt");
  TrashFixture::write(trash.files() / "no path", "4");
  TrashFixture::write(trash.info() / "no path.trashinfo", "[Trash Info]\nDeletionDate=x\n");
  TrashFixture::write(trash.files() / "without info", "5");
  TrashFixture::write(trash.files() / "bad\xff name", "6");
  TrashFixture::write(trash.files() / "piped", "7");
  ASSERT_EQ(mkfifo((trash.info() / "piped.trashinfo").c_str(), 0600), 0);
  TrashFixture::write(trash.files() / "linked info", "8");
  TrashFixture::write(trash.outside() / "planted.trashinfo",
                      "[Trash Info]\nPath=/home/user/planted.txt\nDeletionDate=x\n");
  fs::create_symlink(trash.outside() / "planted.trashinfo", trash.info() / "linked info.trashinfo");
  fs::create_directory(trash.files() / "folder");
  trash.writeInfo("folder", "/home/user/Projects");
  fs::create_symlink(trash.outside() / "precious.txt", trash.files() / "link");
  trash.writeInfo("link", "/home/user/shortcut");
}

std::vector<std::string> names(const Descriptor& items) {
  std::vector<std::string> values;
  const Descriptor column = *items.atIndex(2);
  for (int i = 1; i <= column.numberOfItems(); ++i)
    values.push_back(*column.atIndex(i)->stringValue());
  return values;
}

// The first read of a large Trash reads its info files at once; it must answer exactly as a
// host that looks at each new info file on its own, and open no pipe either.
TEST(LargeTrashRead, NamesReadAtOnceAreTheNamesReadOneByOne) {
  TrashFixture trash;
  trash.trashFile("a first", "1", "/home/user/first.txt");
  LinuxScriptHost oneByOne(trash.roots());
  ASSERT_TRUE(oneByOne.run(texts::items).reply);
  for (int i = 0; i < manyEntries; ++i) {
    const std::string number = std::to_string(i);
    trash.trashFile("file " + number, number, "/home/user/original " + number);
  }
  trashOddOnes(trash);
  UniqueFd watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  ASSERT_TRUE(watch.valid());
  ASSERT_GE(inotify_add_watch(watch.get(), (trash.info() / "piped.trashinfo").c_str(), IN_OPEN), 0);

  const ScriptResult atOnce = LinuxScriptHost(trash.roots()).run(texts::items);
  const ScriptResult reference = oneByOne.run(texts::items);

  ASSERT_TRUE(atOnce.reply);
  EXPECT_EQ(atOnce.reply, reference.reply);
  const auto shown = names(*atOnce.reply);
  ASSERT_EQ(shown.size(), manyEntries + 10u);
  EXPECT_EQ(shown.front(), "first.txt");
  EXPECT_EQ(shown.back(), "without info");
  for (const char* name :
       {"original 0", "original 2999", "café menu.pdf", "bad escape", "no path", "piped",
        "linked info", "Projects", "shortcut", "bad\xef\xbf\xbd name"}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
  }
  char event[sizeof(inotify_event) + NAME_MAX + 1];
  EXPECT_LT(read(watch.get(), event, sizeof event), 0) << "the pipe was opened";
}

}  // namespace
}  // namespace bramblet
