#include "platform/desktop/Compositor.h"

#include <QGuiApplication>
#include <QWindow>
#include <cmath>

#include "platform/desktop/X11Compositing.h"

namespace bramblet::Compositor {
namespace {

constexpr const char* kBlurBehind = "_KDE_NET_WM_BLUR_BEHIND_REGION";

void* x11Display() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

}  // namespace

bool isRunning() {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return true;
  return X11Compositing::hasCompositingManager(x11Display());
}

bool offersBlurBehind() { return X11Compositing::rootHasProperty(x11Display(), kBlurBehind); }

void setBlurBehind(QWindow& window, const QRegion& region) {
  void* display = x11Display();
  if (!display) return;
  if (region.isEmpty()) {
    X11Compositing::removeProperty(display, window.winId(), kBlurBehind);
    return;
  }
  const double ratio = window.devicePixelRatio();
  auto pixels = [ratio](int points) { return int(std::lround(points * ratio)); };
  std::vector<X11Compositing::Rectangle> rectangles;
  for (const QRect& r : region) {
    rectangles.push_back({pixels(r.x()), pixels(r.y()), pixels(r.width()), pixels(r.height())});
  }
  X11Compositing::setRectangles(display, window.winId(), kBlurBehind, rectangles);
}

}  // namespace bramblet::Compositor
