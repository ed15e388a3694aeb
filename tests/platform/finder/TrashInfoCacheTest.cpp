#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/LinuxScriptHost.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
namespace texts = testing::ScriptTexts;
using testing::TrashFixture;

std::vector<std::string> namesRead(LinuxScriptHost& host) {
  const ScriptResult result = host.run(texts::items);
  std::vector<std::string> names;
  const Descriptor column = *result.reply->atIndex(2);
  for (int i = 1; i <= column.numberOfItems(); ++i)
    names.push_back(*column.atIndex(i)->stringValue());
  return names;
}

std::string infoNaming(const std::string& original) {
  return "[Trash Info]\nPath=/home/user/" + original + "\nDeletionDate=2026-12-01T10:00:00\n";
}

// Rewrites a file in place, as an editor that does not replace the file does.
void rewriteInPlace(const fs::path& file, const std::string& contents) {
  const int fd = open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
  close(fd);
}

// A host reads names once and keeps them; each change of an info file or folder between two
// reads shows in the second.
TEST(TrashInfoCacheTest, EveryChangeOfAnInfoFileShowsInTheNextRead) {
  const struct {
    const char* change;
    void (*apply)(const TrashFixture&);
    const char* shown;
  } cases[] = {
      {"rewritten in place",
       [](const TrashFixture& t) {
         rewriteInPlace(t.info() / "a.txt.trashinfo", infoNaming("new.txt"));
       },
       "new.txt"},
      {"replaced by another file",
       [](const TrashFixture& t) {
         TrashFixture::write(t.root() / "fresh", infoNaming("new.txt"));
         fs::rename(t.root() / "fresh", t.info() / "a.txt.trashinfo");
       },
       "new.txt"},
      {"removed", [](const TrashFixture& t) { fs::remove(t.info() / "a.txt.trashinfo"); }, "a.txt"},
      {"the info folder replaced",
       [](const TrashFixture& t) {
         fs::rename(t.info(), t.root() / "old info");
         fs::create_directory(t.info());
         t.writeInfo("a.txt", "/home/user/new.txt");
         t.writeInfo("b.txt", "/home/user/other.txt");
       },
       "new.txt"},
      {"truncated to nothing",
       [](const TrashFixture& t) { rewriteInPlace(t.info() / "a.txt.trashinfo", ""); }, "a.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    TrashFixture trash;
    trash.trashFile("a.txt", "1", "/home/user/old.txt");
    trash.trashFile("b.txt", "2", "/home/user/other.txt");
    LinuxScriptHost host(trash.roots());
    ASSERT_EQ(namesRead(host), (std::vector<std::string>{"old.txt", "other.txt"}));
    ASSERT_EQ(namesRead(host), (std::vector<std::string>{"old.txt", "other.txt"}));

    c.apply(trash);
    EXPECT_EQ(namesRead(host), (std::vector<std::string>{c.shown, "other.txt"}));
  }
}

// A second read answers from what the first kept, and must answer exactly as a fresh read.
TEST(TrashInfoCacheTest, ARepeatedReadAnswersAsAFreshOne) {
  TrashFixture trash;
  trash.trashFile("plain.txt", "1", "/home/user/original.txt");
  trash.trashFile("encoded", "2", "/home/user/caf%C3%A9%20menu.pdf");
  trash.trashFile("bad escape", "3", "/home/user/100%zz.txt");
  trash.trashFile("no path", "4", "");
  TrashFixture::write(trash.info() / "no path.trashinfo", "[Trash Info]\nDeletionDate=x\n");
  TrashFixture::write(trash.files() / "without info", "5");
  TrashFixture::write(trash.files() / "bad\xff name", "6");
  TrashFixture::write(trash.files() / "piped", "7");
  mkfifo((trash.info() / "piped.trashinfo").c_str(), 0600);
  fs::create_directory(trash.files() / "folder");
  trash.writeInfo("folder", "/home/user/Projects");
  fs::create_symlink(trash.outside() / "precious.txt", trash.files() / "link");
  trash.writeInfo("link", "/home/user/shortcut");

  LinuxScriptHost host(trash.roots());
  const ScriptResult first = host.run(texts::items);
  const ScriptResult second = host.run(texts::items);
  const ScriptResult fresh = LinuxScriptHost(trash.roots()).run(texts::items);
  ASSERT_TRUE(first.reply);
  EXPECT_EQ(first.reply->atIndex(1)->numberOfItems(), 9);
  EXPECT_EQ(second.reply, first.reply);
  EXPECT_EQ(fresh.reply, first.reply);
}

TEST(TrashInfoCacheTest, AnInfoFileThatArrivesLaterNamesItsEntry) {
  TrashFixture trash;
  TrashFixture::write(trash.files() / "a.txt", "1");
  LinuxScriptHost host(trash.roots());
  EXPECT_EQ(namesRead(host), std::vector<std::string>{"a.txt"});
  trash.writeInfo("a.txt", "/home/user/original.txt");
  EXPECT_EQ(namesRead(host), std::vector<std::string>{"original.txt"});
}

TEST(TrashInfoCacheTest, AnEmptiedAndRefilledTrashShowsItsNewNames) {
  TrashFixture trash;
  trash.trashFile("a.txt", "1", "/home/user/first.txt");
  LinuxScriptHost host(trash.roots());
  EXPECT_EQ(namesRead(host), std::vector<std::string>{"first.txt"});
  ASSERT_FALSE(host.run(texts::emptyTrash).errorInfo);
  trash.trashFile("a.txt", "1", "/home/user/second.txt");
  EXPECT_EQ(namesRead(host), std::vector<std::string>{"second.txt"});
}

}  // namespace
}  // namespace bramblet
