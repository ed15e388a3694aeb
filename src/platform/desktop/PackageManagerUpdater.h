#pragma once

#include <QPointer>
#include <QString>

#include "platform/desktop/UpdaterController.h"

class QMessageBox;

namespace bramblet {

// On Linux the package manager installs new versions, so there is nothing to start and nothing
// to download: a check shows a short note saying so (one window, not modal). Needs a
// QApplication.
class PackageManagerUpdater : public UpdaterController {
 public:
  PackageManagerUpdater() = default;
  ~PackageManagerUpdater() override;
  PackageManagerUpdater(const PackageManagerUpdater&) = delete;
  PackageManagerUpdater& operator=(const PackageManagerUpdater&) = delete;

  void startUpdater() override {}
  void checkForUpdates() override;

  static QString messageText();
  QMessageBox* messageWindow() const { return window_; }

 private:
  QPointer<QMessageBox> window_;
};

}  // namespace bramblet
