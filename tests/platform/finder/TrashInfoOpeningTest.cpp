#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/LinuxScriptHost.h"
#include "platform/finder/UniqueFd.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
using testing::TrashFixture;

// Reading names opens only .trashinfo files that are regular files: opening a pipe would let
// a writer waiting on it go on, opening a device may act on the device. Checked both where
// the info folder is listed first (nothing known yet) and where each file is looked at (the
// host already knows the other names).
TEST(TrashInfoOpening, OnlyRegularInfoFilesAreOpened) {
  for (bool namesKnown : {false, true}) {
    SCOPED_TRACE(namesKnown ? "other names known" : "nothing known yet");
    TrashFixture trash;
    LinuxScriptHost host(trash.roots());
    if (namesKnown) {
      trash.trashFile("plain.txt", "1");
      ASSERT_TRUE(host.run(testing::ScriptTexts::items).reply.has_value());
    }
    TrashFixture::write(trash.files() / "piped", "x");
    const fs::path pipe = trash.info() / "piped.trashinfo";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    UniqueFd watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_TRUE(watch.valid());
    ASSERT_GE(inotify_add_watch(watch.get(), pipe.c_str(), IN_OPEN), 0);

    const ScriptResult result = host.run(testing::ScriptTexts::items);

    ASSERT_TRUE(result.reply.has_value());
    EXPECT_EQ(result.reply->atIndex(2)->atIndex(1)->stringValue(), "piped");
    char event[sizeof(inotify_event) + NAME_MAX + 1];
    EXPECT_LT(read(watch.get(), event, sizeof event), 0) << "the pipe was opened";
  }
}

}  // namespace
}  // namespace bramblet
