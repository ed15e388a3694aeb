#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "platform/finder/LinuxScriptHost.h"
#include "platform/finder/TrashText.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
namespace texts = testing::ScriptTexts;
using testing::TrashFixture;
using testing::WithoutFileCapabilities;

std::string url(const fs::path& path, bool isFolder = false) {
  return TrashText::fileUrl(path.string(), isFolder);
}

std::vector<std::string> strings(const Descriptor& list) {
  std::vector<std::string> values;
  for (int i = 1; i <= list.numberOfItems(); ++i) {
    values.push_back(list.atIndex(i)->stringValue().value_or("<none>"));
  }
  return values;
}

Descriptor replyTo(LinuxScriptHost& host, const std::string& source) {
  const ScriptResult result = host.run(source);
  EXPECT_FALSE(result.errorInfo.has_value())
      << (result.errorInfo ? result.errorInfo->message.value_or("") : "");
  return result.reply.value_or(Descriptor::null());
}

class LinuxScriptHostTest : public ::testing::Test {
 protected:
  TrashFixture trash;
  LinuxScriptHost host{trash.roots()};
};

TEST_F(LinuxScriptHostTest, MissingOrEmptyTrashAnswersEmpty) {
  fs::remove_all(trash.trash());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "missing Trash folder" : "empty files and info");
    EXPECT_EQ(replyTo(host, texts::summary),
              Descriptor::list({Descriptor::int32(0), Descriptor::list({}), Descriptor::list({})}));
    const Descriptor items = replyTo(host, texts::items);
    EXPECT_EQ(items.numberOfItems(), 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(items.atIndex(i)->numberOfItems(), 0);
    EXPECT_EQ(replyTo(host, texts::sizing("1, 2")), Descriptor::list({}));
    EXPECT_EQ(host.run(texts::emptyTrash).reply, Descriptor::null());
    fs::create_directories(trash.files());
    fs::create_directories(trash.info());
  }
}

TEST_F(LinuxScriptHostTest, SummaryGivesFileSizesAndLeavesFoldersToTheSizingScript) {
  trash.trashFile("b.txt", "12345");
  fs::create_directories(trash.files() / "a folder" / "inner");
  fs::create_symlink(trash.outside() / "precious.txt", trash.files() / "c link");

  const Descriptor summary = replyTo(host, texts::summary);
  EXPECT_EQ(summary.atIndex(1)->int32Value(), 3);
  EXPECT_EQ(
      strings(*summary.atIndex(2)),
      (std::vector<std::string>{url(trash.files() / "a folder", true), url(trash.files() / "b.txt"),
                                url(trash.files() / "c link")}));
  const Descriptor sizes = *summary.atIndex(3);
  EXPECT_EQ(sizes.atIndex(1), Descriptor::missingValue());
  EXPECT_EQ(sizes.atIndex(2)->doubleValue(), 5);
  // The link itself, not the file it points at.
  const double linkSize = static_cast<double>((trash.outside() / "precious.txt").string().size());
  EXPECT_EQ(sizes.atIndex(3)->doubleValue(), linkSize);
}

TEST_F(LinuxScriptHostTest, ItemsGiveNamesKindsAndClasses) {
  trash.trashFile("shot.png", "png", "/home/user/Pictures/Screenshot%202026.png");
  fs::create_directories(trash.files() / "photos");
  trash.writeInfo("photos", "/home/user/photos");
  TrashFixture::write(trash.files() / "no info.pdf", "%PDF");
  TrashFixture::write(trash.files() / "bad\xFFname", "x");
  trash.trashFile("hostile", "x", "/home/user/%2E%2E");
  TrashFixture::write(trash.files() / "linked info", "x");
  fs::create_symlink(trash.outside() / "precious.txt", trash.info() / "linked info.trashinfo");
  TrashFixture::write(trash.files() / "piped info", "x");
  ASSERT_EQ(mkfifo((trash.info() / "piped info.trashinfo").c_str(), 0600), 0);

  const Descriptor items = replyTo(host, texts::items);
  ASSERT_EQ(items.numberOfItems(), 5);
  // Entries sorted by their names under files/.
  EXPECT_EQ(strings(*items.atIndex(1)),
            (std::vector<std::string>{
                url(trash.files() / "bad\xFFname"), url(trash.files() / "hostile"),
                url(trash.files() / "linked info"), url(trash.files() / "no info.pdf"),
                url(trash.files() / "photos", true), url(trash.files() / "piped info"),
                url(trash.files() / "shot.png")}));
  EXPECT_EQ(
      strings(*items.atIndex(2)),
      (std::vector<std::string>{"bad\xEF\xBF\xBDname", "hostile", "linked info", "no info.pdf",
                                "photos", "piped info", "Screenshot 2026.png"}));
  const std::vector<std::string> kinds = strings(*items.atIndex(4));
  EXPECT_EQ(kinds[3], "PDF document");
  EXPECT_EQ(kinds[4], "Folder");
  EXPECT_EQ(kinds[6], "PNG image");
  const Descriptor classes = *items.atIndex(5);
  for (int i = 1; i <= classes.numberOfItems(); ++i) {
    EXPECT_EQ(classes.atIndex(i)->typeCodeValue(), TypeCode(i == 5 ? "cfol" : "docf")) << i;
  }
  EXPECT_EQ(items.atIndex(3)->atIndex(5), Descriptor::missingValue());
  EXPECT_EQ(items.atIndex(3)->atIndex(7)->doubleValue(), 3);
}

TEST_F(LinuxScriptHostTest, SizingMeasuresFoldersWithoutFollowingLinks) {
  fs::create_directories(trash.files() / "a" / "deep" / "deeper");
  TrashFixture::write(trash.files() / "a" / "one", "123");
  TrashFixture::write(trash.files() / "a" / "deep" / "deeper" / "two", "4567");
  fs::create_symlink(trash.outside() / "folder", trash.files() / "a" / "out");
  fs::create_directories(trash.files() / "b empty");
  trash.trashFile("c.txt", "12");
  const double linkSize = static_cast<double>((trash.outside() / "folder").string().size());

  const Descriptor reply = replyTo(host, texts::sizing("1, 2, 3, 0, 4, 99999999999"));
  EXPECT_EQ(
      reply,
      Descriptor::list({
          Descriptor::list({Descriptor::text(url(trash.files() / "a", true)),
                            Descriptor::real(3 + 4 + linkSize)}),
          Descriptor::list(
              {Descriptor::text(url(trash.files() / "b empty", true)), Descriptor::real(0)}),
          Descriptor::list({Descriptor::text(url(trash.files() / "c.txt")), Descriptor::real(2)}),
      }));
}

TEST_F(LinuxScriptHostTest, AnUnreadablePartMakesTheSizeUnknown) {
  fs::create_directories(trash.files() / "locked" / "inner");
  TrashFixture::write(trash.files() / "locked" / "inner" / "secret", "123");
  fs::permissions(trash.files() / "locked" / "inner", fs::perms::none);
  WithoutFileCapabilities asUser;
  EXPECT_EQ(replyTo(host, texts::sizing("1")).atIndex(1)->atIndex(2), Descriptor::int32(-1));
}

TEST_F(LinuxScriptHostTest, AnUnreadableTrashIsAnError) {
  trash.trashFile("a", "1");
  fs::permissions(trash.files(), fs::perms::none);
  WithoutFileCapabilities asUser;
  const ScriptResult result = host.run(texts::summary);
  EXPECT_FALSE(result.reply.has_value());
  EXPECT_EQ(
      result.errorInfo,
      (ScriptErrorInfo{LinuxScriptHost::eventFailed,
                       "Finder got an error: The Trash couldn't be read (Permission denied)."}));
}

TEST_F(LinuxScriptHostTest, OtherScriptsDoNotCompile) {
  EXPECT_TRUE(host.compile(texts::summary));
  EXPECT_TRUE(host.compile(texts::items));
  EXPECT_TRUE(host.compile(texts::sizing("1")));
  EXPECT_TRUE(host.compile(texts::emptyTrash));
  EXPECT_FALSE(host.compile("tell application \"Finder\" to delete every item of home"));
  const ScriptResult result = host.run("return 1");
  EXPECT_FALSE(result.reply.has_value());
  ASSERT_TRUE(result.errorInfo.has_value());
  EXPECT_EQ(result.errorInfo->number, LinuxScriptHost::syntaxError);
}

TEST_F(LinuxScriptHostTest, AutomatingTheFileManagerIsGranted) {
  const auto finder = host.targetForBundleIdentifier("com.apple.finder");
  ASSERT_TRUE(finder.has_value());
  for (bool ask : {false, true}) {
    EXPECT_EQ(host.determinePermission(*finder, ScriptHost::anyEvent, ScriptHost::anyEvent, ask),
              ScriptHost::permissionGranted);
  }
  const auto other = host.targetForBundleIdentifier("org.example.other");
  EXPECT_EQ(host.determinePermission(*other, ScriptHost::anyEvent, ScriptHost::anyEvent, false),
            ScriptHost::applicationNotRunning);
  EXPECT_FALSE(host.targetForBundleIdentifier("").has_value());
}

}  // namespace
}  // namespace bramblet
