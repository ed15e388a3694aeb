#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/FolderWalk.h"
#include "platform/finder/LinuxScriptHost.h"
#include "platform/finder/UniqueFd.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
namespace texts = testing::ScriptTexts;
using testing::TrashFixture;

// Lowers the soft limit of open descriptors for as long as it lives.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(rlim_t limit) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = std::min(limit, saved_.rlim_cur);
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;

 private:
  rlimit saved_{};
};

// depth folders named "d", one in the other, under top/name, each with a one-byte file "f";
// every hundredth read-only. Built through descriptors, as the paths grow long.
void makeChain(const fs::path& top, const char* name, int depth) {
  fs::create_directories(top / name);
  UniqueFd folder(open((top / name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (int level = 0; level < depth; ++level) {
    ASSERT_EQ(mkdirat(folder.get(), "d", 0755), 0);
    UniqueFd inner(openat(folder.get(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    UniqueFd file(openat(inner.get(), "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    ASSERT_EQ(write(file.get(), "x", 1), 1);
    if (level % 100 == 99) fchmod(inner.get(), 0500);
    folder = std::move(inner);
  }
}

// Two chains of a thousand folders under one trashed folder, so the walk comes back up
// through many folders whose descriptors it let go and goes on into the second.
class DeepTrashTreeTest : public ::testing::Test {
 protected:
  DeepTrashTreeTest() {
    makeChain(trash.files() / "deep", "first", 1000);
    makeChain(trash.files() / "deep", "second", 1000);
    trash.writeInfo("deep", "/home/user/deep");
  }

  TrashFixture trash;
  LinuxScriptHost host{trash.roots()};
};

TEST_F(DeepTrashTreeTest, IsSizedWithFewDescriptors) {
  ScriptResult sizes;
  {
    DescriptorLimit limit(256);
    sizes = host.run(texts::sizing("1"));
  }
  ASSERT_TRUE(sizes.reply.has_value());
  EXPECT_EQ(sizes.reply->atIndex(1)->atIndex(2), Descriptor::real(2000));
}

TEST_F(DeepTrashTreeTest, IsEmptiedWithFewDescriptors) {
  std::optional<ScriptErrorInfo> error;
  {
    DescriptorLimit limit(256);
    testing::WithoutFileCapabilities asUser;
    error = host.run(texts::emptyTrash).errorInfo;
  }
  EXPECT_FALSE(error.has_value()) << error->message.value_or("");
  EXPECT_TRUE(fs::is_empty(trash.files()));
  EXPECT_TRUE(fs::is_empty(trash.info()));
}

// Removes what it walks, and once at the bottom moves a folder high up in the chain into
// another folder, as another program might while the walk is down there.
class MovingRemoval final : public FolderWalk::Visitor {
 public:
  MovingRemoval(fs::path from, fs::path to) : from_(std::move(from)), to_(std::move(to)) {}

  FolderWalk::Opened openFolder(int parent, const char* name) override {
    UniqueFd fd(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const int error = fd.valid() ? 0 : errno;
    return {std::move(fd), error};
  }
  bool handle(int folder, const char* name, unsigned char type, int&) override {
    if (type == DT_DIR) return false;
    if (std::string(name) == "f" && !moved_) moved_ = rename(from_.c_str(), to_.c_str()) == 0;
    unlinkat(folder, name, 0);
    return true;
  }
  int finishFolder(int parent, const char* name, int error) override {
    if (error == 0 && unlinkat(parent, name, AT_REMOVEDIR) != 0) return errno;
    return error;
  }

 private:
  fs::path from_;
  fs::path to_;
  bool moved_ = false;
};

TEST(FolderWalk, StopsAsBusyWhereTheWayBackUpLeadsElsewhere) {
  testing::TempDir dir;
  fs::path chain = dir / "tree";
  fs::create_directories(chain);
  for (int level = 0; level < 20; ++level) chain /= "d";
  makeChain(chain, "d", 150);
  fs::create_directories(dir / "elsewhere");
  TrashFixture::write(dir / "elsewhere" / "keep.txt", "keep");
  MovingRemoval visitor(chain / "d", dir / "elsewhere" / "d");

  UniqueFd top(open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  EXPECT_EQ(FolderWalk::walk(top.get(), "tree", DT_DIR, visitor), EBUSY);

  EXPECT_TRUE(fs::exists(dir / "elsewhere" / "d"));
  EXPECT_TRUE(fs::exists(dir / "elsewhere" / "keep.txt"));
  EXPECT_TRUE(fs::exists(chain));
}

}  // namespace
}  // namespace bramblet
