#include "platform/desktop/TrayStatusItem.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "platform/desktop/ColorSchemePortal.h"
#include "platform/desktop/ScreenCoordinates.h"
#include "platform/desktop/SystemLog.h"
#include "platform/desktop/X11Windows.h"

namespace bramblet {

namespace {

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void* x11Display() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

bool isTrayIconWidget(const QObject* object) {
  return object && qstrcmp(object->metaObject()->className(), "QSystemTrayIconSys") == 0;
}

// Qt keeps the tray icon's window private; it is the one top-level widget of this class.
QWidget* trayIconWidget() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (isTrayIconWidget(widget)) return widget;
  }
  return nullptr;
}

QRect inPoints(const X11Windows::Placement& placement, double ratio) {
  return QRect(int(placement.x / ratio), int(placement.y / ratio), int(placement.width / ratio),
               int(placement.height / ratio));
}

// Where an XEmbed tray icon really is. Qt reports a stale rectangle at the root's origin until
// the tray has embedded and moved the icon, so ask the X server, and give nothing while the
// icon is not embedded in the tray or not mapped.
std::optional<QRect> embeddedTrayIconGeometry() {
  void* display = x11Display();
  QWidget* widget = trayIconWidget();
  if (!display || !widget || !widget->windowHandle()) return std::nullopt;
  const auto placement = X11Windows::embeddedPlacement(display, widget->winId());
  if (!placement) return std::nullopt;
  return inPoints(*placement, widget->devicePixelRatioF());
}

std::optional<QColor> toColor(const std::optional<X11Windows::Rgb>& rgb) {
  if (!rgb) return std::nullopt;
  return QColor(rgb->red, rgb->green, rgb->blue);
}

}  // namespace

TrayStatusItem::TrayStatusItem(std::shared_ptr<ColorSchemePortal> colourScheme)
    : icon_(std::make_unique<QSystemTrayIcon>()),
      portal_(std::move(colourScheme)),
      hasButton_(onX11() || QSystemTrayIcon::isSystemTrayAvailable()) {
  if (portal_) portalChanges_ = portal_->observe([this] { updateInk(); });
  connect(icon_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            // A double click is two clicks on the can, each toggling, as anywhere else.
            const bool click =
                reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick;
            if (click && action_) action_();
          });
  // About the tray's own frame rate; a fade lasts a few frames.
  fadeTimer_.setInterval(16);
  connect(&fadeTimer_, &QTimer::timeout, this, [this] { showFadeFrame(); });
  // Without a tray (on X11 until one starts) the can has no rectangle to open the panel under.
  trayAtStart_ = QSystemTrayIcon::isSystemTrayAvailable();
  if (!trayAtStart_) SystemLog::write(noTrayLine);
  // A tray that takes the icon (an XEmbed one, a StatusNotifierItem host) draws it well within
  // this; past it, work held for the picture goes ahead.
  drawnLimit_.setSingleShot(true);
  drawnLimit_.setInterval(250);
  connect(&drawnLimit_, &QTimer::timeout, this, [this] { runAfterDrawn(); });
  ink_ = readInk();
  showImage();
  // The icon's window appears once a tray takes the icon, possibly much later: watch the
  // application's windows until it is there, then only that window.
  if (onX11() && !watchIconWindow()) qApp->installEventFilter(this);
}

TrayStatusItem::~TrayStatusItem() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TrayStatusItem::watchIconWindow() {
  QWidget* widget = trayIconWidget();
  if (!widget || !widget->windowHandle()) return false;
  iconWindow_ = widget->windowHandle();
  iconWindow_->installEventFilter(this);
  return true;
}

bool TrayStatusItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == iconWindow_) {
    // Embedding maps and moves the icon's window: now the bar around it can be read.
    if (event->type() == QEvent::Expose || event->type() == QEvent::Move) updateInk();
    // The icon's window paints on this event, once the filter has let it through.
    if (event->type() == QEvent::Expose && iconWindow_->isExposed() && !drawn_) {
      drawn_ = true;
      QTimer::singleShot(0, this, [this] { runAfterDrawn(); });
    }
  } else if (!iconWindow_ && event->type() == QEvent::Show && isTrayIconWidget(watched)) {
    if (watchIconWindow()) {
      qApp->removeEventFilter(this);
      updateInk();
    }
  }
  return false;
}

QColor TrayStatusItem::readInk() const {
  std::optional<QColor> trayForeground, barColour;
  if (void* display = onX11() ? x11Display() : nullptr) {
    trayForeground = toColor(X11Windows::trayForeground(display));
    if (QWidget* widget = trayIconWidget(); widget && widget->windowHandle()) {
      barColour = toColor(X11Windows::colourAround(display, widget->winId()));
    }
  }
  return trayInk(trayForeground, barColour, portal_ ? portal_->scheme() : std::nullopt);
}

std::optional<QColor> TrayStatusItem::barColour() const {
  void* display = onX11() ? x11Display() : nullptr;
  QWidget* widget = display ? trayIconWidget() : nullptr;
  if (!widget || !widget->windowHandle()) return std::nullopt;
  return toColor(X11Windows::colourAround(display, widget->winId()));
}

void TrayStatusItem::updateInk() {
  const QColor ink = readInk();
  if (ink == ink_) return;
  ink_ = ink;
  if (isTemplate_ && !fade_) showImage();  // a fade ends on the picture in the new ink
}

Appearance TrayStatusItem::appearance() const {
  // Light ink is for a dark bar.
  return ink_.lightness() >= 128 ? Appearance::dark : Appearance::light;
}

void TrayStatusItem::setImage(const std::optional<QImage>& image, bool isTemplate) {
  fade_.reset();
  fadeTimer_.stop();
  image_ = image;
  isTemplate_ = isTemplate;
  showImage();
}

void TrayStatusItem::crossFadeImage(const std::optional<QImage>& image, bool isTemplate,
                                    double seconds) {
  QImage from = shownImage();
  image_ = image;
  isTemplate_ = isTemplate;
  fade_.emplace(std::move(from), shownImage(), seconds);
  fadeClock_.start();
  fadeTimer_.start();
  showFadeFrame();
}

void TrayStatusItem::showFadeFrame() {
  const double elapsed = double(fadeClock_.nsecsElapsed()) / 1e9;
  if (fade_->isFinished(elapsed)) {
    fade_.reset();
    fadeTimer_.stop();
    showImage();
    return;
  }
  icon_->setIcon(QIcon(QPixmap::fromImage(fade_->frame(elapsed))));
}

QImage TrayStatusItem::shownImage() const {
  if (image_ && !image_->isNull()) return isTemplate_ ? tintedTemplate(*image_, ink_) : *image_;
  // A button without a picture is still there to be clicked.
  QImage blank(18, 18, QImage::Format_ARGB32_Premultiplied);
  blank.fill(Qt::transparent);
  return blank;
}

void TrayStatusItem::showImage() {
  icon_->setIcon(QIcon(QPixmap::fromImage(shownImage())));
  if (hasButton_ && !icon_->isVisible()) icon_->show();
}

void TrayStatusItem::whenDrawn(std::function<void()> then) {
  if (drawn_ || !hasButton_ || !trayAtStart_) {
    then();
    return;
  }
  afterDrawn_.push_back(std::move(then));
  if (!drawnLimit_.isActive()) drawnLimit_.start();
}

void TrayStatusItem::runAfterDrawn() {
  drawnLimit_.stop();
  for (const auto& then : std::exchange(afterDrawn_, {})) then();
}

void TrayStatusItem::setAccessibilityDescription(const std::string& text) {
  icon_->setToolTip(QString::fromStdString(text));
}

std::optional<ScreenRect> TrayStatusItem::buttonFrame() const {
  if (!hasButton_) return std::nullopt;
  // Off X11 (a StatusNotifierItem tray) Qt's own answer is all there is, and often empty.
  const std::optional<QRect> geometry = onX11() ? embeddedTrayIconGeometry() : icon_->geometry();
  if (!geometry || geometry->isEmpty()) return std::nullopt;
  return ScreenCoordinates::fromQt(QRectF(*geometry));
}

std::optional<TrayBar> TrayStatusItem::bar() const {
  void* display = hasButton_ && onX11() ? x11Display() : nullptr;
  QWidget* widget = display ? trayIconWidget() : nullptr;
  if (!widget || !widget->windowHandle()) return std::nullopt;
  const auto placement = X11Windows::topLevelPlacement(display, widget->winId());
  if (!placement || placement->width <= 0 || placement->height <= 0) return std::nullopt;
  const QRect rect = inPoints(*placement, widget->devicePixelRatioF());
  // A tray that does not say how it lays out its icons follows the bar's longer side.
  const auto announced = X11Windows::trayOrientation(display);
  const bool vertical = announced ? *announced == X11Windows::TrayOrientation::vertical
                                  : rect.height() > rect.width();
  return TrayBar{ScreenCoordinates::fromQt(QRectF(rect)),
                 vertical ? TrayBar::Orientation::vertical : TrayBar::Orientation::horizontal};
}

std::optional<ScreenSize> TrayStatusItem::imageSize() const {
  if (!image_ || image_->isNull()) return std::nullopt;
  const double ratio = image_->devicePixelRatio();
  return ScreenSize{image_->width() / ratio, image_->height() / ratio};
}

}  // namespace bramblet
