#include "platform/desktop/FreedesktopWorkspace.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <optional>

#include "platform/core/Files.h"

namespace bramblet {

namespace {

constexpr int fileManagerTimeoutMs = 5000;

// The absolute, clean local path of a file URL; absent for anything else.
std::optional<QString> localPath(const std::string& text) {
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
  const QString path = url.toLocalFile();
  if (!QDir::isAbsolutePath(path)) return std::nullopt;
  return QDir::cleanPath(path);
}

QString folderUrl(const QString& folder) {
  return QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
}

// A file URL naming an absolute local path, kept in its own encoding: going through a QString
// path would turn a name's bytes that are not UTF-8 into U+FFFD and name another file.
std::optional<QUrl> localFileUrl(const std::string& text) {
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  if (!url.isValid() || !url.isLocalFile() || !QDir::isAbsolutePath(url.toLocalFile())) {
    return std::nullopt;
  }
  return url.adjusted(QUrl::NormalizePathSegments | QUrl::StripTrailingSlash);
}

}  // namespace

FreedesktopWorkspace::FreedesktopWorkspace(std::set<std::string> fixedAddresses, Launcher launcher,
                                           QDBusConnection bus)
    : fixedAddresses_(std::move(fixedAddresses)),
      launcher_(std::move(launcher)),
      bus_(std::move(bus)) {}

bool FreedesktopWorkspace::startDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

bool FreedesktopWorkspace::open(const std::string& url) {
  if (fixedAddresses_.contains(url)) {
    return launcher_(QStringLiteral("xdg-open"), {QString::fromStdString(url)});
  }
  const auto path = localPath(url);
  // A file would be launched by its handler (a script, a .desktop file ...): folders only.
  if (!path || !QFileInfo(*path).isDir()) return false;
  return openFolder(*path);
}

bool FreedesktopWorkspace::openFolder(const QString& path) {
  return launcher_(QStringLiteral("xdg-open"), {folderUrl(path)});
}

bool FreedesktopWorkspace::reveal(const std::string& fileUrl) {
  const auto item = localFileUrl(fileUrl);
  if (!item || item->path().isEmpty() || item->path() == QStringLiteral("/")) return false;
  const QString folder =
      item->adjusted(QUrl::RemoveFilename | QUrl::StripTrailingSlash).toString(QUrl::FullyEncoded);
  showInFileManager(QStringLiteral("ShowItems"), {item->toString(QUrl::FullyEncoded)}, folder);
  return true;
}

void FreedesktopWorkspace::openTrash() {
  // The file manager's own Trash view; xdg-open is never handed "trash:": with no handler for
  // the scheme it goes to a web browser.
  QString fallback;
  if (const auto data = Files::applicationSupportFolder()) {
    const QString files = QString::fromStdString((*data / "Trash" / "files").string());
    if (QFileInfo(files).isDir()) fallback = folderUrl(QDir::cleanPath(files));
  }
  showInFileManager(QStringLiteral("ShowFolders"), {QStringLiteral("trash:///")}, fallback);
}

void FreedesktopWorkspace::showInFileManager(const QString& method, const QStringList& uris,
                                             const QString& fallbackFolder) {
  auto fallback = [launcher = launcher_, fallbackFolder] {
    if (!fallbackFolder.isEmpty()) launcher(QStringLiteral("xdg-open"), {fallbackFolder});
  };
  if (!bus_.isConnected()) return fallback();
  QDBusMessage call =
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                     QStringLiteral("/org/freedesktop/FileManager1"),
                                     QStringLiteral("org.freedesktop.FileManager1"), method);
  call << uris << QString();
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, fileManagerTimeoutMs));
  // The reply may come after this object is gone: the handler holds what it needs by value.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [fallback](QDBusPendingCallWatcher* done) {
                     if (done->isError()) fallback();
                     done->deleteLater();
                   });
}

}  // namespace bramblet
