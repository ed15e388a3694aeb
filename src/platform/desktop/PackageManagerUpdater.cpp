#include "platform/desktop/PackageManagerUpdater.h"

#include <QMessageBox>

namespace bramblet {

PackageManagerUpdater::~PackageManagerUpdater() { delete window_.data(); }

QString PackageManagerUpdater::messageText() {
  return QStringLiteral(
      "Bramblet gets its updates from your system's package manager. Use your software "
      "updater (or apt) to install new versions.");
}

void PackageManagerUpdater::checkForUpdates() {
  if (!window_) {
    window_ = new QMessageBox(QMessageBox::Information, QStringLiteral("Check for Updates"),
                              messageText(), QMessageBox::Ok);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setModal(false);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace bramblet
