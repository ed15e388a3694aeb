/*
 * Shows a run in an overlay window that pulls its picture from stored state: render() stores a
 * frame and asks for a repaint, and the paint callback draws whatever frame and palette are
 * stored. Frames count only between show() and hide().
 */
#include "shell/truck/overlay/TruckRunOverlay.h"

#include <QRegion>

#include "platform/ui/AssetCatalog.h"

namespace bramblet {

TruckRunOverlay::TruckRunOverlay(std::shared_ptr<const ui::AssetCatalog> assets)
    : assets_(std::move(assets)) {}

void TruckRunOverlay::show(const TruckRunRenderer::Palette& palette,
                           const ScreenRect& screenFrame) {
  // Also forgets the last run's frame, which could otherwise equal the new run's first one and
  // suppress its repaint.
  hide();
  palette_ = palette;
  overlay_ = std::make_unique<PaintedOverlay>(
      [this](QPainter& painter) {
        if (frameToDraw_) TruckRunRenderer::draw(*frameToDraw_, painter, palette_, *assets_);
      },
      nullptr);
  overlay_->window().setFrame(screenFrame);
  overlay_->window().orderFront();
}

void TruckRunOverlay::render(const TruckRunFrame& frame) {
  if (!overlay_ || frame == frameToDraw_) return;
  QRegion area;
  auto add = [&area](const TruckRunFrame& f) {
    for (const Rect& r : TruckRunRenderer::bounds(f)) {
      area += QRectF(r.minX(), r.minY(), r.width(), r.height()).toAlignedRect();
    }
  };
  add(frame);
  // The previous frame's area is repainted too, or the truck would leave a trail.
  if (frameToDraw_) add(*frameToDraw_);
  frameToDraw_ = frame;
  overlay_->repaint(area);
}

void TruckRunOverlay::setPalette(const TruckRunRenderer::Palette& palette) {
  palette_ = palette;
  if (!overlay_) return;
  const ScreenRect frame = overlay_->window().frame();
  // New colours affect every pixel drawn, so the frame's own bounds are not consulted.
  overlay_->repaint(QRect(0, 0, int(frame.width()), int(frame.height())));
}

void TruckRunOverlay::hide() {
  if (overlay_) overlay_->window().orderOut();
  overlay_.reset();
  frameToDraw_.reset();
}

}  // namespace bramblet
