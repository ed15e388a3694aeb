#include "platform/desktop/QtTitledWindow.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScreen>

#include "platform/ui/Host.h"

namespace bramblet {
namespace {

constexpr int kActivationGraceMs = 500;

// Closable and minimisable, never maximised: the size is fixed.
constexpr Qt::WindowFlags titledFlags = Qt::Window | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

}  // namespace

QtTitledWindow::QtTitledWindow(ui::Host& host) : host_(host) {
  host_.setWindowFlags(titledFlags);
  host_.setAttribute(Qt::WA_DeleteOnClose, false);
  host_.installEventFilter(this);
  activationGrace_.setSingleShot(true);
  activationGrace_.setInterval(kActivationGraceMs);
  connect(&activationGrace_, &QTimer::timeout, this, [this] {
    if (host_.isVisible() && !host_.isActiveWindow()) QApplication::alert(&host_);
  });
}

void QtTitledWindow::setTitle(const std::string& title) {
  host_.setWindowTitle(QString::fromStdString(title));
}

void QtTitledWindow::present() {
  if (!host_.isVisible()) centreOnThePointersScreen();
  host_.show();
  host_.raise();
  host_.activateWindow();
  if (!host_.isActiveWindow()) activationGrace_.start();
}

void QtTitledWindow::close() {
  if (host_.isVisible()) host_.close();
}

bool QtTitledWindow::isVisible() const { return host_.isVisible(); }

bool QtTitledWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &host_) {
    if (event->type() == QEvent::Close && host_.isVisible()) {
      activationGrace_.stop();
      if (onClose_) onClose_();
    } else if (event->type() == QEvent::WindowActivate) {
      activationGrace_.stop();
      if (onBecameActive_) onBecameActive_();
    }
  }
  return QObject::eventFilter(watched, event);
}

void QtTitledWindow::centreOnThePointersScreen() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  host_.move(area.x() + (area.width() - host_.width()) / 2,
             area.y() + (area.height() - host_.height()) / 2);
}

}  // namespace bramblet
