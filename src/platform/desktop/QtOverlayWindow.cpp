#include "platform/desktop/QtOverlayWindow.h"

#include <QWindow>
#include <cmath>

#include "platform/desktop/ScreenCoordinates.h"
#include "platform/desktop/WindowStyle.h"

namespace bramblet {

QtOverlayWindow::QtOverlayWindow(QWindow& window, bool ignoresMouse) : window_(window) {
  WindowStyle::prepareOverlay(window_, ignoresMouse);
}

void QtOverlayWindow::setFrame(const ScreenRect& frame) {
  const QRectF target = ScreenCoordinates::toQt(frame);
  window_.setGeometry(int(std::lround(target.x())), int(std::lround(target.y())),
                      int(std::lround(target.width())), int(std::lround(target.height())));
}

ScreenRect QtOverlayWindow::frame() const {
  return ScreenCoordinates::fromQt(QRectF(window_.geometry()));
}

void QtOverlayWindow::orderFront() {
  window_.show();
  window_.raise();
}

void QtOverlayWindow::orderOut() { window_.hide(); }

bool QtOverlayWindow::isVisible() const { return window_.isVisible(); }

void QtOverlayWindow::setIgnoresMouse(bool ignores) {
  WindowStyle::setClickThrough(window_, ignores);
}

bool QtOverlayWindow::ignoresMouse() const { return WindowStyle::isClickThrough(window_); }

}  // namespace bramblet
