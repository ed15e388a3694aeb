#include "platform/desktop/TrayStatusItem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

#include "platform/desktop/ScreenCoordinates.h"
#include "platform/desktop/X11Windows.h"

namespace bramblet {

namespace {

// Qt keeps the tray icon's window private; it is the one top-level widget of this class.
QWidget* trayIconWidget() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0) return widget;
  }
  return nullptr;
}

// Where an XEmbed tray icon really is. Qt reports a stale rectangle at the root's origin until
// the tray has embedded and moved the icon, so ask the X server, and give nothing while the
// icon is not embedded in the tray or not mapped.
std::optional<QRect> embeddedTrayIconGeometry() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  QWidget* widget = trayIconWidget();
  if (!x11 || !widget || !widget->windowHandle()) return std::nullopt;
  const auto placement = X11Windows::embeddedPlacement(x11->display(), widget->winId());
  if (!placement) return std::nullopt;
  const double ratio = widget->devicePixelRatioF();
  return QRect(int(placement->x / ratio), int(placement->y / ratio), int(placement->width / ratio),
               int(placement->height / ratio));
}

}  // namespace

TrayStatusItem::TrayStatusItem()
    : icon_(std::make_unique<QSystemTrayIcon>()),
      hasButton_(QSystemTrayIcon::isSystemTrayAvailable()) {
  connect(icon_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            // A double click is two clicks on the can, each toggling, as anywhere else.
            const bool click =
                reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick;
            if (click && action_) action_();
          });
  showImage();
}

TrayStatusItem::~TrayStatusItem() = default;

void TrayStatusItem::setImage(const std::optional<QImage>& image, bool isTemplate) {
  image_ = image;
  isTemplate_ = isTemplate;
  showImage();
}

void TrayStatusItem::showImage() {
  if (!image_ || image_->isNull()) {
    // A button without a picture is still there to be clicked.
    QPixmap blank(18, 18);
    blank.fill(Qt::transparent);
    icon_->setIcon(QIcon(blank));
  } else {
    const QImage shown = isTemplate_ ? tintedTemplate(*image_, labelColor(appearance())) : *image_;
    icon_->setIcon(QIcon(QPixmap::fromImage(shown)));
  }
  if (hasButton_ && !icon_->isVisible()) icon_->show();
}

void TrayStatusItem::setAccessibilityDescription(const std::string& text) {
  icon_->setToolTip(QString::fromStdString(text));
}

std::optional<ScreenRect> TrayStatusItem::buttonFrame() const {
  if (!hasButton_) return std::nullopt;
  // Off X11 (a StatusNotifierItem tray) Qt's own answer is all there is, and often empty.
  const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
  const std::optional<QRect> geometry = onX11 ? embeddedTrayIconGeometry() : icon_->geometry();
  if (!geometry || geometry->isEmpty()) return std::nullopt;
  return ScreenCoordinates::fromQt(QRectF(*geometry));
}

std::optional<ScreenSize> TrayStatusItem::imageSize() const {
  if (!image_ || image_->isNull()) return std::nullopt;
  const double ratio = image_->devicePixelRatio();
  return ScreenSize{image_->width() / ratio, image_->height() / ratio};
}

}  // namespace bramblet
