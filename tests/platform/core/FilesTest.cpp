#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <map>
#include <thread>

#include "platform/core/Files.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

using testing::contentOf;
using testing::writePlainly;

namespace fs = std::filesystem;
using testing::TempDir;

Files::Environment environmentOf(std::map<std::string, std::string> variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    auto it = variables.find(std::string(name));
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

std::size_t entriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(FilesTest, FoldersFollowTheXdgVariablesThenHome) {
  const struct {
    std::map<std::string, std::string> variables;
    std::optional<fs::path> data, config;
  } cases[] = {
      {{{"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/config"}, {"HOME", "/home/u"}},
       fs::path("/x/data"),
       fs::path("/x/config")},
      {{{"HOME", "/home/u"}}, fs::path("/home/u/.local/share"), fs::path("/home/u/.config")},
      {{{"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/u"}},
       fs::path("/home/u/.local/share"),
       fs::path("/home/u/.config")},
      {{}, std::nullopt, std::nullopt},
      {{{"HOME", "not/absolute"}}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto environment = environmentOf(c.variables);
    EXPECT_EQ(Files::applicationSupportFolder(environment), c.data);
    EXPECT_EQ(Files::configFolder(environment), c.config);
  }
}

TEST(FilesTest, WriteAtomicallyCreatesAndReplacesKeepingThePermissions) {
  TempDir dir;
  fs::path file = dir / "receipts.json";
  ASSERT_FALSE(Files::writeAtomically(file, "first"));
  EXPECT_EQ(contentOf(file), "first");
  ::chmod(file.c_str(), 0600);
  ASSERT_FALSE(Files::writeAtomically(file, "second, longer"));
  EXPECT_EQ(contentOf(file), "second, longer");
  struct stat info {};
  ::stat(file.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(entriesIn(dir.path()), 1u) << "no temporary file left behind";
}

TEST(FilesTest, AFailedWriteLeavesTheOldContentIntact) {
  TempDir dir;
  fs::path file = dir / "data.json";
  writePlainly(file, "old");

  // A file where the folder should be, as when the folder cannot be created.
  writePlainly(dir / "blocked", "");
  EXPECT_TRUE(Files::writeAtomically(dir / "blocked" / "data.json", "new"));

  // A folder in place of the file: the rename fails after the data is written.
  fs::create_directory(dir / "folder.json");
  EXPECT_TRUE(Files::writeAtomically(dir / "folder.json", "new"));
  EXPECT_TRUE(fs::is_directory(dir / "folder.json"));

  EXPECT_EQ(contentOf(file), "old");
  EXPECT_EQ(entriesIn(dir.path()), 3u) << "no temporary file left behind";
}

TEST(FilesTest, AFullDiskLeavesTheOldContentIntact) {
  TempDir dir;
  fs::path file = dir / "data.json";
  writePlainly(file, "old");
  // A file-size limit makes writes fail part way, as a full disk does; this works as root too.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  tight.rlim_cur = 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  auto error = Files::writeAtomically(file, std::string(1000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_TRUE(error);
  EXPECT_EQ(contentOf(file), "old");
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FilesTest, AReadOnlyFolderLeavesTheOldContentIntact) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  fs::path file = dir / "data.json";
  writePlainly(file, "old");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(Files::writeAtomically(file, "new"));
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(contentOf(file), "old");
}

TEST(FilesTest, AReaderNeverSeesAHalfWrittenFile) {
  TempDir dir;
  fs::path file = dir / "data.json";
  const std::string a(256 * 1024, 'a'), b(256 * 1024, 'b');
  ASSERT_FALSE(Files::writeAtomically(file, a));
  std::atomic<bool> done = false;
  std::thread writer([&] {
    for (int i = 0; i < 40; ++i) (void)Files::writeAtomically(file, i % 2 ? a : b);
    done = true;
  });
  int reads = 0, torn = 0;
  while (!done || reads == 0) {
    auto result = Files::readWholeFile(file);
    ++reads;
    if (!result.ok() || (result.bytes != a && result.bytes != b)) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

TEST(FilesTest, ReadWholeFileRefusesLargeFilesAndTellsMissingFromFailed) {
  TempDir dir;
  writePlainly(dir / "small", "hello");
  auto small = Files::readWholeFile(dir / "small");
  EXPECT_TRUE(small.ok());
  EXPECT_EQ(small.bytes, "hello");

  // 50 MB of nothing, without using the disk.
  fs::path huge = dir / "huge";
  writePlainly(huge, "");
  fs::resize_file(huge, 50 * 1024 * 1024);
  EXPECT_EQ(Files::readWholeFile(huge).status, Files::ReadStatus::tooLarge);
  EXPECT_EQ(Files::readWholeFile(dir / "small", 4).status, Files::ReadStatus::tooLarge);
  EXPECT_EQ(Files::readWholeFile(dir / "small", 5).status, Files::ReadStatus::ok);

  EXPECT_EQ(Files::readWholeFile(dir / "absent").status, Files::ReadStatus::missing);
  auto folder = Files::readWholeFile(dir.path());
  EXPECT_EQ(folder.status, Files::ReadStatus::failed);
  EXPECT_TRUE(folder.error);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(Files::readWholeFile(dir / "pipe").status, Files::ReadStatus::failed)
      << "and returns at once, without a writer";
}

// What stands at "<file>.unreadable" before the file is kept aside.
struct Obstacle {
  const char* what;
  void (*make)(const fs::path& at, const fs::path& outside);
};

const Obstacle obstacles[] = {
    {"nothing", [](const fs::path&, const fs::path&) {}},
    {"an earlier kept file",
     [](const fs::path& at, const fs::path&) { writePlainly(at, "older"); }},
    {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    {"a pipe", [](const fs::path& at, const fs::path&) { mkfifo(at.c_str(), 0600); }},
    {"a link to a file",
     [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); }},
    {"a dangling link",
     [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "gone", at); }},
};

TEST(FilesTest, KeepAsideTakesTheFirstFreeNameAndOverwritesNothing) {
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.what);
    TempDir dir;
    const fs::path file = dir / "receipts.json";
    const fs::path outside = dir / "outside.txt";
    writePlainly(outside, "someone else's");
    writePlainly(file, "garbage");
    const fs::path first = dir / "receipts.json.unreadable";
    obstacle.make(first, outside);
    const bool taken = fs::exists(fs::symlink_status(first));
    const auto typeBefore = fs::symlink_status(first).type();

    std::error_code error;
    const auto aside = Files::keepAside(file, error);
    EXPECT_FALSE(error);
    const fs::path expected = taken ? dir / "receipts.json.unreadable-2" : first;
    EXPECT_EQ(aside, expected);
    EXPECT_EQ(contentOf(expected), "garbage");
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    EXPECT_EQ(fs::symlink_status(first).type(), taken ? typeBefore : fs::file_type::regular);
    EXPECT_EQ(contentOf(outside), "someone else's");
  }
}

TEST(FilesTest, KeepAsideCountsOnPastEveryTakenNumber) {
  TempDir dir;
  const fs::path file = dir / "first-seen.json";
  writePlainly(file, "third garbage");
  writePlainly(dir / "first-seen.json.unreadable", "first");
  fs::create_directory(dir / "first-seen.json.unreadable-2");
  std::error_code error;
  EXPECT_EQ(Files::keepAside(file, error), dir / "first-seen.json.unreadable-3");
  EXPECT_EQ(contentOf(dir / "first-seen.json.unreadable"), "first");
}

TEST(FilesTest, KeepAsideTellsAGoneFileFromOneThatCannotBeMoved) {
  TempDir dir;
  std::error_code error;
  EXPECT_EQ(Files::keepAside(dir / "missing.json", error), std::nullopt);
  EXPECT_FALSE(error);

  // No name is left: ".unreadable" makes it longer than a file name may be.
  const fs::path file = dir / (std::string(250, 'x') + ".json");  // 255 bytes
  writePlainly(file, "garbage");
  EXPECT_EQ(Files::keepAside(file, error), std::nullopt);
  EXPECT_EQ(error, std::errc::filename_too_long);
  EXPECT_EQ(contentOf(file), "garbage");
}

}  // namespace
}  // namespace bramblet
