#include "platform/desktop/X11OverlaySupport.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/desktop/Compositor.h"
#include "platform/desktop/ScreenCoordinates.h"
#include "platform/desktop/X11Windows.h"

namespace bramblet {

bool X11OverlaySupport::compositorRunning() const { return Compositor::isRunning(); }

std::optional<ScreenRect> X11OverlaySupport::fullScreenWindow() const {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return std::nullopt;
  const auto placement = X11Windows::activeFullScreenWindow(x11->display());
  if (!placement) return std::nullopt;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double ratio = screen ? screen->devicePixelRatio() : 1;
  return ScreenCoordinates::fromQt(QRectF(placement->x / ratio, placement->y / ratio,
                                          placement->width / ratio, placement->height / ratio));
}

}  // namespace bramblet
