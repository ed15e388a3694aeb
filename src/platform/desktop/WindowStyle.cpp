#include "platform/desktop/WindowStyle.h"

#include <QPainterPath>
#include <QPolygon>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>

namespace bramblet::WindowStyle {

namespace {

constexpr Qt::WindowFlags panelFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;

// NoDropShadowWindowHint only matters where the platform draws shadows itself; the panel's
// shadow comes from the compositor, which shadows shaped windows along their shape.
constexpr Qt::WindowFlags overlayFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
    Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint;

// Qt's X11 back end maps a window with this property without asking the window manager to
// focus it (the QWindow form of Qt::WA_ShowWithoutActivating).
void showWithoutActivating(QWindow& window) {
  window.setProperty("_q_showWithoutActivating", true);
}

void requestAlpha(QWindow& window) {
  QSurfaceFormat format = window.requestedFormat();
  format.setAlphaBufferSize(8);
  window.setFormat(format);
}

}  // namespace

void preparePanel(QWindow& window) {
  window.setFlags(panelFlags);
  showWithoutActivating(window);
  requestAlpha(window);
}

void prepareOverlay(QWindow& window, bool clickThrough) {
  window.setFlags(overlayFlags | (clickThrough ? Qt::WindowTransparentForInput : Qt::Widget));
  showWithoutActivating(window);
  requestAlpha(window);
}

void setClickThrough(QWindow& window, bool clickThrough) {
  if (isClickThrough(window) != clickThrough) {
    window.setFlag(Qt::WindowTransparentForInput, clickThrough);
  }
}

bool isClickThrough(const QWindow& window) {
  return window.flags().testFlag(Qt::WindowTransparentForInput);
}

void preparePanel(QWidget& widget) {
  widget.setWindowFlags(panelFlags);
  widget.setAttribute(Qt::WA_TranslucentBackground);
  widget.setAttribute(Qt::WA_ShowWithoutActivating);
}

void prepareOverlay(QWidget& widget, bool clickThrough) {
  widget.setWindowFlags(overlayFlags | (clickThrough ? Qt::WindowTransparentForInput : Qt::Widget));
  widget.setAttribute(Qt::WA_TranslucentBackground);
  widget.setAttribute(Qt::WA_ShowWithoutActivating);
}

QRegion roundedMask(QSize size, int radius) {
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
  return QRegion(path.toFillPolygon().toPolygon());
}

}  // namespace bramblet::WindowStyle
