#include "platform/desktop/QtPanelWindow.h"

#include <QWindow>
#include <cmath>

#include "platform/desktop/ScreenCoordinates.h"
#include "platform/desktop/WindowStyle.h"

namespace bramblet {

QtPanelWindow::QtPanelWindow(QWindow& window, ScreenSize size, int cornerRadius)
    : window_(window), size_(size) {
  WindowStyle::preparePanel(window_);
  const QSize pixels(int(std::lround(size.width)), int(std::lround(size.height)));
  window_.resize(pixels);
  window_.setMask(WindowStyle::roundedMask(pixels, cornerRadius));
}

void QtPanelWindow::setOrigin(ScreenPoint origin) {
  const QRectF target = ScreenCoordinates::toQt(ScreenRect{origin, size_});
  window_.setPosition(int(std::lround(target.x())), int(std::lround(target.y())));
}

ScreenRect QtPanelWindow::frame() const {
  return ScreenCoordinates::fromQt(QRectF(window_.geometry()));
}

void QtPanelWindow::orderFront(bool makeKey) {
  // Showing a tool window does not activate the application; only asking for key focus does.
  window_.show();
  window_.raise();
  if (makeKey) window_.requestActivate();
}

void QtPanelWindow::orderOut() { window_.hide(); }

bool QtPanelWindow::isVisible() const { return window_.isVisible(); }

}  // namespace bramblet
