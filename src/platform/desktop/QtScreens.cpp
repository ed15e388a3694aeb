#include "platform/desktop/QtScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/desktop/ScreenCoordinates.h"

namespace bramblet {

QtScreens::QtScreens() : context_(std::make_unique<QObject>()) {
  auto changed = [this] { changes_.call(); };
  QObject::connect(qApp, &QGuiApplication::screenAdded, context_.get(),
                   [this, changed](QScreen* screen) {
                     watch(screen);
                     changed();
                   });
  QObject::connect(qApp, &QGuiApplication::screenRemoved, context_.get(), changed);
  QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, context_.get(), changed);
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
}

QtScreens::~QtScreens() = default;

void QtScreens::watch(QScreen* screen) {
  auto changed = [this] { changes_.call(); };
  QObject::connect(screen, &QScreen::geometryChanged, context_.get(), changed);
  QObject::connect(screen, &QScreen::availableGeometryChanged, context_.get(), changed);
}

std::vector<ScreenInfo> QtScreens::screens() const {
  std::vector<ScreenInfo> result;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return result;
  const QRect base = primary->geometry();
  auto info = [&](const QScreen* screen) {
    return ScreenInfo{screen->name().toStdString(),
                      ScreenCoordinates::fromQt(QRectF(screen->geometry()), base),
                      ScreenCoordinates::fromQt(QRectF(screen->availableGeometry()), base)};
  };
  result.push_back(info(primary));
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) result.push_back(info(screen));
  }
  return result;
}

ScreenPoint QtScreens::mouseLocation() const {
  return ScreenCoordinates::fromQt(QPointF(QCursor::pos()));
}

Subscription QtScreens::onChange(std::function<void()> callback) {
  return changes_.add(std::move(callback));
}

}  // namespace bramblet
