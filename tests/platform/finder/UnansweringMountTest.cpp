#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PrivateMountNamespace.h"
#include "ScriptTexts.h"
#include "TrashFixture.h"
#include "UnansweringMount.h"
#include "platform/finder/LinuxScriptHost.h"
#include "platform/finder/TrashText.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
namespace texts = testing::ScriptTexts;
using testing::TrashFixture;

// A reply as text, the Trash's files/ URL shortened to "files/".
std::string shown(const Descriptor& reply, const std::string& filesUrl) {
  const TypeCode type = reply.descriptorType();
  if (type == Descriptor::listType) {
    std::string text = "{";
    for (int i = 1; i <= reply.numberOfItems(); ++i) {
      if (i > 1) text += ", ";
      text += shown(*reply.atIndex(i), filesUrl);
    }
    return text + "}";
  }
  if (type == Descriptor::textType) {
    std::string value = *reply.stringValue();
    if (value.starts_with(filesUrl)) value = "files/" + value.substr(filesUrl.size());
    return '"' + value + '"';
  }
  if (type == Descriptor::int32Type) return std::to_string(reply.int32Value());
  if (type == Descriptor::doubleType) return std::to_string(std::llround(reply.doubleValue()));
  if (type == Descriptor::typeCodeType) return std::string(reply.typeCodeValue().text());
  return "null";
}

// One file system mounted somewhere in the Trash whose server no longer answers.
struct Case {
  const char* where;
  void (*prepare)(const TrashFixture&);
  const char* mountPoint;  // below the Trash folder
  mode_t root;
  // What each script answers; for the items, their URLs, names, sizes and classes.
  const char* summary;
  const char* items;
  const char* sizes;
  const char* empty;
  std::vector<const char*> stayAfterEmpty;  // below the Trash folder
};

const std::vector<Case> cases = {
    {"at an entry",
     [](const TrashFixture& trash) {
       fs::create_directory(trash.files() / "share");
       trash.writeInfo("share", "/home/user/share");
     },
     "files/share",
     S_IFDIR,
     R"({2, {"files/plain.txt", "files/share/"}, {3, msng}})",
     R"({{"files/plain.txt", "files/share/"}, {"plain.txt", "share"}, {3, msng}, {docf, cfol}})",
     R"({{"files/plain.txt", 3}, {"files/share/", 0}})",
     "Finder got an error: 1 item couldn't be removed (Device or resource busy).",
     {"files/share", "info/share.trashinfo"}},
    {"below a trashed folder",
     [](const TrashFixture& trash) {
       fs::create_directories(trash.files() / "project" / "share");
       TrashFixture::write(trash.files() / "project" / "own.txt", "12345");
       trash.writeInfo("project", "/home/user/project");
     },
     "files/project/share",
     S_IFDIR,
     R"({2, {"files/plain.txt", "files/project/"}, {3, msng}})",
     R"({{"files/plain.txt", "files/project/"}, {"plain.txt", "project"}, {3, msng}, {docf, cfol}})",
     R"({{"files/plain.txt", 3}, {"files/project/", 5}})",
     "Finder got an error: 1 item couldn't be removed (Device or resource busy).",
     {"files/project/share", "info/project.trashinfo"}},
    {"at an info file",
     [](const TrashFixture& trash) {
       TrashFixture::write(trash.files() / "notes.txt", "xy");
       trash.writeInfo("notes.txt", "/home/user/renamed.txt");
     },
     "info/notes.txt.trashinfo",
     S_IFREG,
     R"({2, {"files/notes.txt", "files/plain.txt"}, {2, 3}})",
     R"({{"files/notes.txt", "files/plain.txt"}, {"notes.txt", "plain.txt"}, {2, 3}, {docf, docf}})",
     R"({{"files/notes.txt", 2}, {"files/plain.txt", 3}})",
     "null",
     {"info/notes.txt.trashinfo"}},
};

// An items reply without its column of kind texts, which come from the desktop's MIME database.
Descriptor withoutKinds(const Descriptor& items) {
  return Descriptor::list(
      {*items.atIndex(1), *items.atIndex(2), *items.atIndex(3), *items.atIndex(5)});
}

// Runs the scripts in order with the file system mounted, in a child process; one line per
// answer, or a line saying that a script entered the file system, after which none runs.
std::vector<std::string> answersWhileMounted(const TrashFixture& trash, const Case& c,
                                             const std::vector<std::string>& scripts) {
  const fs::path result = trash.root() / "answers";
  const std::string filesUrl = TrashText::fileUrl(trash.files().string() + "/", false);
  const int status = testing::inPrivateMountNamespace([&] {
    testing::UnansweringMount mount(trash.trash() / c.mountPoint, c.root);
    if (!mount.mounted()) return testing::mountingNotPermitted;
    std::ofstream out(result);
    LinuxScriptHost host(trash.roots());
    for (const std::string& script : scripts) {
      const ScriptResult answer = host.run(script);
      if (mount.entered() != 0) {
        out << "entered the mounted file system (FUSE request " << mount.entered() << ")\n";
        break;
      }
      if (answer.errorInfo) {
        out << answer.errorInfo->message.value_or("") << "\n";
        continue;
      }
      out << shown(script == texts::items ? withoutKinds(*answer.reply) : *answer.reply, filesUrl)
          << "\n";
    }
    return 0;
  });
  if (status == testing::mountingNotPermitted) return {};
  EXPECT_EQ(status, 0);
  std::vector<std::string> lines;
  std::ifstream in(result);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(UnansweringMountTest, ReadsAndEmptiesNeverEnterAMountedFileSystemThatStoppedAnswering) {
  if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no usable /dev/fuse here";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TrashFixture trash;
    trash.trashFile("plain.txt", "abc");
    c.prepare(trash);
    const auto answers = answersWhileMounted(
        trash, c, {texts::summary, texts::items, texts::sizing("1, 2"), texts::emptyTrash});
    if (answers.empty()) GTEST_SKIP() << "mounting a FUSE file system is not permitted here";

    if (answers.size() != 4) {
      ADD_FAILURE() << answers.back();
      continue;
    }
    EXPECT_EQ(answers[0], c.summary);
    EXPECT_EQ(answers[1], c.items);
    EXPECT_EQ(answers[2], c.sizes);
    EXPECT_EQ(answers[3], c.empty);
    EXPECT_FALSE(fs::exists(trash.files() / "plain.txt"));
    for (const char* path : c.stayAfterEmpty) EXPECT_TRUE(fs::exists(trash.trash() / path)) << path;
  }
}

// The first read of a large Trash reads many info files at once; one of them mounted is still
// never entered, and its entry keeps its own name.
TEST(UnansweringMountTest, ReadingManyInfoFilesAtOnceNeverEntersOneMounted) {
  if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no usable /dev/fuse here";
  const Case atOneOfMany{"at one of many info files",
                         [](const TrashFixture& trash) {
                           for (int i = 0; i < 3000; ++i) {
                             trash.trashFile("file " + std::to_string(i), "1");
                           }
                           TrashFixture::write(trash.files() / "notes.txt", "xy");
                           trash.writeInfo("notes.txt", "/home/user/renamed.txt");
                         },
                         "info/notes.txt.trashinfo",
                         S_IFREG,
                         "",
                         "",
                         "",
                         "",
                         {}};
  TrashFixture trash;
  trash.trashFile("plain.txt", "abc", "/home/user/original.txt");
  atOneOfMany.prepare(trash);
  const auto answers = answersWhileMounted(trash, atOneOfMany, {texts::items});
  if (answers.empty()) GTEST_SKIP() << "mounting a FUSE file system is not permitted here";

  ASSERT_EQ(answers.size(), 1u);
  EXPECT_NE(answers[0].find(R"("file 999", "notes.txt", "original.txt"}, {)"), std::string::npos)
      << answers[0].substr(0, 200);
}

}  // namespace
}  // namespace bramblet
