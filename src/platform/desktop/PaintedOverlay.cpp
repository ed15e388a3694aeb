#include "platform/desktop/PaintedOverlay.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRasterWindow>
#include <cmath>

#include "platform/desktop/QtOverlayWindow.h"
#include "platform/desktop/X11Windows.h"

namespace bramblet {

class PaintedOverlay::Canvas : public QRasterWindow {
 public:
  Canvas(Paint paint, Click click) : paint_(std::move(paint)), click_(std::move(click)) {}

 protected:
  // Rectangle by rectangle: the raster engine clips to a rectangle far faster than to a region.
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& r : event->region()) {
      painter.setClipRect(r);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.fillRect(r, Qt::transparent);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      if (paint_) paint_(painter);
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (click_) click_(event->position());
  }

 private:
  Paint paint_;
  Click click_;
};

namespace {

void* x11Display() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// A disc as one row of pixels per pixel of height: an input shape needs rectangles.
void addDisc(std::vector<X11Windows::Placement>& rows, QPointF centre, double radius) {
  const int top = int(std::floor(centre.y() - radius));
  const int bottom = int(std::ceil(centre.y() + radius));
  for (int y = top; y < bottom; ++y) {
    const double dy = std::abs(y + 0.5 - centre.y());
    if (dy > radius) continue;
    const double half = std::sqrt(radius * radius - dy * dy);
    const int left = int(std::floor(centre.x() - half));
    const int right = int(std::ceil(centre.x() + half));
    rows.push_back({left, y, right - left, 1});
  }
}

}  // namespace

PaintedOverlay::PaintedOverlay(Paint paint, Click click)
    : canvas_(std::make_unique<Canvas>(std::move(paint), std::move(click))),
      overlay_(std::make_unique<QtOverlayWindow>(*canvas_, true)) {}

PaintedOverlay::~PaintedOverlay() = default;

OverlayWindow& PaintedOverlay::window() { return *overlay_; }

void PaintedOverlay::repaint(const QRegion& area) { canvas_->update(area); }

void PaintedOverlay::setClickDiscs(const std::vector<QPointF>& centres, double radius) {
  void* display = x11Display();
  if (centres.empty() || !display || !canvas_->handle()) {
    // Without the X Shape extension's help the whole window takes clicks or none does.
    overlay_->setIgnoresMouse(centres.empty());
    return;
  }
  overlay_->setIgnoresMouse(false);
  const double ratio = canvas_->devicePixelRatio();
  std::vector<X11Windows::Placement> rows;
  for (const QPointF& centre : centres) addDisc(rows, centre * ratio, radius * ratio);
  X11Windows::setInputShape(display, canvas_->winId(), rows);
}

}  // namespace bramblet
