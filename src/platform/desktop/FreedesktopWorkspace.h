#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>

#include "platform/desktop/Workspace.h"

namespace bramblet {

// Opens folders with xdg-open and reveals files and the Trash through
// org.freedesktop.FileManager1's ShowItems and ShowFolders on the session bus (asynchronously;
// a failed call opens the folder holding them instead). Programs are started from a fixed
// argument vector, never through a shell.
class FreedesktopWorkspace : public Workspace {
 public:
  // Starts a program detached; true when it started.
  using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

  explicit FreedesktopWorkspace(std::set<std::string> fixedAddresses = {},
                                Launcher launcher = startDetached,
                                QDBusConnection bus = QDBusConnection::sessionBus());

  bool open(const std::string& url) override;
  bool reveal(const std::string& fileUrl) override;
  void openTrash() override;

  static bool startDetached(const QString& program, const QStringList& arguments);

 private:
  bool openFolder(const QString& path);
  // Calls the file manager's `method` with `uris`; when that fails, opens `fallbackFolder`
  // (a folder URL; nothing when empty).
  void showInFileManager(const QString& method, const QStringList& uris,
                         const QString& fallbackFolder);

  std::set<std::string> fixedAddresses_;
  Launcher launcher_;
  QDBusConnection bus_;
};

}  // namespace bramblet
