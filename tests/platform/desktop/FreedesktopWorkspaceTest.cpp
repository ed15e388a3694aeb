#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QUrl>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "platform/core/Files.h"
#include "platform/desktop/FreedesktopWorkspace.h"
#include "support/PrivateBus.h"
#include "support/TempDir.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

namespace bramblet {
namespace {

using testing::processEventsUntil;

struct Launch {
  QString program;
  QStringList arguments;
};

// A file manager on the test's own bus that records what it is asked to show.
class FakeFileManager : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      std::lock_guard lock(mutex);
      calls.push_back(message.member());
      if (message.arguments().size() == 2) {
        uris = message.arguments().at(0).toStringList();
        startupId = message.arguments().at(1).toString();
      }
    }
    connection.send(message.createReply());
    ++handled;
    return true;
  }
  std::mutex mutex;
  std::vector<QString> calls;
  QStringList uris;
  QString startupId;
  std::atomic<int> handled{0};
};

class FreedesktopWorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "Trash" / "files");
    std::ofstream(dir / "Trash" / "files" / "report.sh") << "#!/bin/sh\n";
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus(QStringLiteral("workspace-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
  }

  FreedesktopWorkspace::Launcher recorder() {
    return [this](const QString& program, const QStringList& arguments) {
      launches.push_back({program, arguments});
      return true;
    };
  }
  QDBusConnection client() {
    return QDBusConnection::connectToBus(QString::fromStdString(bus.address()),
                                         QStringLiteral("workspace-client"));
  }
  std::string fileUrl(const std::filesystem::path& path) const {
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
  }
  // Puts `fileManager` on the bus as the desktop's file manager, on a connection of its own.
  bool serveFileManager() {
    server = QDBusConnection::connectToBus(QString::fromStdString(bus.address()),
                                           QStringLiteral("file-manager"));
    return server.registerService(QStringLiteral("org.freedesktop.FileManager1")) &&
           server.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"),
                                        &fileManager);
  }

  testing::PrivateBus bus;
  testing::TempDir dir;
  std::vector<Launch> launches;
  QDBusConnection server{QStringLiteral("file-manager")};
  FakeFileManager fileManager;
};

TEST_F(FreedesktopWorkspaceTest, RevealAsksTheFileManagerOverDBusAndStartsNothing) {
  ASSERT_TRUE(serveFileManager());

  FreedesktopWorkspace workspace({}, recorder(), client());
  const std::string item = fileUrl(dir / "Trash" / "files" / "report.sh");
  ASSERT_TRUE(workspace.reveal(item));
  ASSERT_TRUE(processEventsUntil([&] { return fileManager.handled == 1; }));
  testing::settle(100);  // the reply is handled: no fallback follows
  std::lock_guard lock(fileManager.mutex);
  EXPECT_EQ(fileManager.calls, std::vector<QString>{QStringLiteral("ShowItems")});
  EXPECT_EQ(fileManager.uris, QStringList{QString::fromStdString(item)});
  EXPECT_EQ(fileManager.startupId, QString());
  EXPECT_TRUE(launches.empty());
}

// The stand-in's item URLs are fully encoded, folders end in "/", and a name need not be UTF-8:
// the file manager must be asked for that very item, and the fallback opens its folder.
TEST_F(FreedesktopWorkspaceTest, RevealAsksForTheItemsOwnUrl) {
  ASSERT_TRUE(serveFileManager());
  const std::string files = fileUrl(dir / "Trash" / "files");
  const struct {
    std::string item;
    std::string shown;
  } cases[] = {
      {files + "/bad%FFname.txt", files + "/bad%FFname.txt"},
      {files + "/a%20b%23c", files + "/a%20b%23c"},
      {files + "/caf%C3%A9/", files + "/caf%C3%A9"},
  };
  FreedesktopWorkspace workspace({}, recorder(), client());
  int asked = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(workspace.reveal(c.item));
    ++asked;
    ASSERT_TRUE(processEventsUntil([&] { return fileManager.handled == asked; }));
    std::lock_guard lock(fileManager.mutex);
    EXPECT_EQ(fileManager.uris, QStringList{QString::fromStdString(c.shown)});
  }

  FreedesktopWorkspace unconnected({}, recorder(), QDBusConnection(QStringLiteral("none")));
  ASSERT_TRUE(unconnected.reveal(files + "/caf%C3%A9/"));
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].arguments, QStringList{QString::fromStdString(files)});
}

TEST_F(FreedesktopWorkspaceTest, WithoutAFileManagerRevealOpensTheFolderNeverTheFile) {
  FreedesktopWorkspace workspace({}, recorder(), client());
  ASSERT_TRUE(workspace.reveal(fileUrl(dir / "Trash" / "files" / "report.sh")));
  ASSERT_TRUE(processEventsUntil([&] { return launches.size() == 1; }));
  EXPECT_EQ(launches[0].program, QStringLiteral("xdg-open"));
  EXPECT_EQ(launches[0].arguments,
            QStringList{QString::fromStdString(fileUrl(dir / "Trash" / "files"))});
}

TEST_F(FreedesktopWorkspaceTest, TheTrashIsShownByTheFileManagerElseItsFilesFolderIsOpened) {
  ASSERT_TRUE(serveFileManager());
  FreedesktopWorkspace workspace({}, recorder(), client());
  workspace.openTrash();
  ASSERT_TRUE(processEventsUntil([&] { return fileManager.handled == 1; }));
  testing::settle(100);
  {
    std::lock_guard lock(fileManager.mutex);
    EXPECT_EQ(fileManager.calls, std::vector<QString>{QStringLiteral("ShowFolders")});
    EXPECT_EQ(fileManager.uris, QStringList{QStringLiteral("trash:///")});
  }
  EXPECT_TRUE(launches.empty());

  // No file manager on the bus: the home Trash's files folder, never the "trash:" scheme.
  const auto files = *Files::applicationSupportFolder() / "Trash" / "files";
  std::filesystem::create_directories(files);
  server.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
  workspace.openTrash();
  ASSERT_TRUE(processEventsUntil([&] { return launches.size() == 1; }));
  EXPECT_EQ(launches[0].program, QStringLiteral("xdg-open"));
  EXPECT_EQ(launches[0].arguments, QStringList{QString::fromStdString(fileUrl(files))});
}

TEST_F(FreedesktopWorkspaceTest, OpensFoldersAndFixedAddressesOnly) {
  const std::string settings = "x-test-settings:privacy";
  FreedesktopWorkspace workspace({settings}, recorder(), client());
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {fileUrl(dir / "Trash" / "files"), true},
      {settings, true},
      {fileUrl(dir / "Trash" / "files" / "report.sh"), false},  // would run the script
      {fileUrl(dir / "missing"), false},
      {"https://example.com/", false},
      {"x-test-settings:other", false},
      {"file:relative/path", false},
      {"--help", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    launches.clear();
    EXPECT_EQ(workspace.open(c.url), c.opened);
    EXPECT_EQ(launches.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(launches[0].program, QStringLiteral("xdg-open"));
    }
  }
}

TEST_F(FreedesktopWorkspaceTest, RevealRefusesWhatIsNotALocalFile) {
  FreedesktopWorkspace workspace({}, recorder(), client());
  for (const std::string url : {"https://example.com/a", "report.sh", "file:///", "trash:///x"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(workspace.reveal(url));
  }
  testing::settle(50);
  EXPECT_TRUE(launches.empty());
}

}  // namespace
}  // namespace bramblet
