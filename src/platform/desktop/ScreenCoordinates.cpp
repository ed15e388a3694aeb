#include "platform/desktop/ScreenCoordinates.h"

#include <QGuiApplication>
#include <QScreen>

namespace bramblet::ScreenCoordinates {

namespace {
// The primary screen's bottom edge in Qt coordinates is y = 0 in screen coordinates.
double baseline(const QRect& primaryScreen) {
  return double(primaryScreen.y()) + double(primaryScreen.height());
}
}  // namespace

QRectF toQt(const ScreenRect& rect, const QRect& primaryScreen) {
  return QRectF(rect.minX(), baseline(primaryScreen) - rect.maxY(), rect.width(), rect.height());
}

ScreenRect fromQt(const QRectF& rect, const QRect& primaryScreen) {
  return makeScreenRect(rect.x(), baseline(primaryScreen) - (rect.y() + rect.height()),
                        rect.width(), rect.height());
}

QPointF toQt(ScreenPoint point, const QRect& primaryScreen) {
  return QPointF(point.x, baseline(primaryScreen) - point.y);
}

ScreenPoint fromQt(QPointF point, const QRect& primaryScreen) {
  return ScreenPoint{point.x(), baseline(primaryScreen) - point.y()};
}

QRect primaryScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

QRectF toQt(const ScreenRect& rect) { return toQt(rect, primaryScreenGeometry()); }
ScreenRect fromQt(const QRectF& rect) { return fromQt(rect, primaryScreenGeometry()); }
QPointF toQt(ScreenPoint point) { return toQt(point, primaryScreenGeometry()); }
ScreenPoint fromQt(QPointF point) { return fromQt(point, primaryScreenGeometry()); }

}  // namespace bramblet::ScreenCoordinates
