#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/LinuxScriptHost.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
using testing::TrashFixture;

// An info file without its entry may belong to an item being trashed right now (its info is
// written first), so only one older than a minute goes.
TEST(EmptyOrphanedInfo, OnlyInfoFilesLeftOverForAMinuteGo) {
  struct Case {
    const char* entry;
    int age;  // seconds; negative for a time ahead of the clock
    bool kept;
  };
  const Case cases[] = {
      {"just written", 0, true},   {"half a minute", 30, true}, {"ahead", -3600, true},
      {"two minutes", 120, false}, {"a day", 24 * 3600, false},
  };
  TrashFixture trash;
  for (const Case& c : cases) {
    trash.writeInfo(c.entry, std::string("/home/user/") + c.entry);
    TrashFixture::backdate(trash.info() / (std::string(c.entry) + ".trashinfo"), c.age);
  }

  EXPECT_FALSE(LinuxScriptHost(trash.roots()).run(testing::ScriptTexts::emptyTrash).errorInfo);

  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(trash.info() / (std::string(c.entry) + ".trashinfo")), c.kept) << c.entry;
  }
}

}  // namespace
}  // namespace bramblet
