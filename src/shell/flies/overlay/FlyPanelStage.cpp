#include "shell/flies/overlay/FlyPanelStage.h"

#include "shell/flies/art/FlyArt.h"

namespace bramblet {

void FlyPanelStage::show(const QColor& dotColor, const ScreenRect& frame) {
  dotColor_ = dotColor;
  if (!overlay_) {
    overlay_ = std::make_unique<PaintedOverlay>(
        [this](QPainter& painter) { FlyArt::draw(poses_, painter, dotColor_, boxInset); },
        [this](QPointF at) {
          if (onClick) onClick(Point{at.x() - boxInset.x, at.y() - boxInset.y});
        });
  }
  overlay_->window().setFrame(frame);
  overlay_->window().orderFront();
  overlay_->repaint(QRectF(0, 0, frame.width(), frame.height()).toAlignedRect());
}

void FlyPanelStage::render(const std::vector<FlyPose>& poses) {
  poses_ = poses;
  if (overlay_) {
    const ScreenRect frame = overlay_->window().frame();
    overlay_->repaint(QRectF(0, 0, frame.width(), frame.height()).toAlignedRect());
  }
}

void FlyPanelStage::hide() {
  if (overlay_) overlay_->window().orderOut();
  overlay_.reset();
  poses_.clear();
}

void FlyPanelStage::setClickTargets(const std::vector<Point>& centres) {
  if (!overlay_) return;
  std::vector<QPointF> inWindow;
  inWindow.reserve(centres.size());
  for (const Point& c : centres) inWindow.emplace_back(c.x + boxInset.x, c.y + boxInset.y);
  overlay_->setClickDiscs(inWindow, reach);
}

}  // namespace bramblet
