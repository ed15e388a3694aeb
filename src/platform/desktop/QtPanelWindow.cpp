#include "platform/desktop/QtPanelWindow.h"

#include <QWindow>
#include <cmath>

#include "platform/desktop/Compositor.h"
#include "platform/desktop/ScreenCoordinates.h"
#include "platform/desktop/WindowStyle.h"
#include "platform/ui/Host.h"

namespace bramblet {

QtPanelWindow::QtPanelWindow(ui::Host& host, ui::Color opaqueFill, int cornerRadius)
    : host_(host),
      opaqueFill_(std::move(opaqueFill)),
      shape_(WindowStyle::roundedMask(host.size(), cornerRadius)) {
  WindowStyle::preparePanel(host_);
  host_.setMask(shape_);
}

ScreenSize QtPanelWindow::size() const {
  return ScreenSize{double(host_.width()), double(host_.height())};
}

void QtPanelWindow::setOrigin(ScreenPoint origin) {
  const QRectF target = ScreenCoordinates::toQt(ScreenRect{origin, size()});
  host_.move(int(std::lround(target.x())), int(std::lround(target.y())));
}

ScreenRect QtPanelWindow::frame() const {
  return ScreenCoordinates::fromQt(QRectF(host_.geometry()));
}

void QtPanelWindow::orderFront(bool makeKey) {
  matchCompositing();
  // Showing a tool window does not activate the application; only asking for key focus does.
  host_.show();
  host_.raise();
  if (makeKey) host_.activateWindow();
}

void QtPanelWindow::orderOut() { host_.hide(); }

bool QtPanelWindow::isVisible() const { return host_.isVisible(); }

void QtPanelWindow::matchCompositing() {
  const bool composited = Compositor::isRunning();
  host_.setOpaqueFill(composited ? std::nullopt : std::optional<ui::Color>(opaqueFill_));
  host_.winId();  // the native window the blur request goes to
  const bool blurs = composited && Compositor::offersBlurBehind();
  Compositor::setBlurBehind(*host_.windowHandle(), blurs ? shape_ : QRegion());
}

}  // namespace bramblet
