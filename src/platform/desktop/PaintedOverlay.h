#pragma once

#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

#include "platform/desktop/OverlayWindow.h"

class QPainter;

namespace bramblet {

class QtOverlayWindow;

// An overlay window that draws itself with a callback, repaints only the areas it is told
// to, and takes clicks only where asked. Main thread only.
class PaintedOverlay {
 public:
  // Paints the window in its own points (y down); the area to paint is already cleared and
  // is the painter's clip (once for each rectangle of a repainted region).
  using Paint = std::function<void(QPainter&)>;
  // A mouse press in the window's points.
  using Click = std::function<void(QPointF)>;

  PaintedOverlay(Paint paint, Click click);
  ~PaintedOverlay();
  PaintedOverlay(const PaintedOverlay&) = delete;
  PaintedOverlay& operator=(const PaintedOverlay&) = delete;

  OverlayWindow& window();
  // Asks for `area` (window points) to be cleared and painted again on the next frame.
  void repaint(const QRegion& area);
  // Clicks land only within `radius` points of these centres (window points); elsewhere they
  // reach what lies beneath. No centres: every click goes through.
  void setClickDiscs(const std::vector<QPointF>& centres, double radius);

 private:
  class Canvas;
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<QtOverlayWindow> overlay_;
};

}  // namespace bramblet
