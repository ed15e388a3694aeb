#include "shell/truck/overlay/TruckRunOverlay.h"

#include "platform/ui/AssetCatalog.h"

namespace bramblet {

TruckRunOverlay::TruckRunOverlay(std::shared_ptr<const ui::AssetCatalog> assets)
    : assets_(std::move(assets)) {}

void TruckRunOverlay::show(const TruckRunRenderer::Palette& palette,
                           const ScreenRect& screenFrame) {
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
  Rect area = TruckRunRenderer::bounds(frame);
  if (frameToDraw_) area = area.united(TruckRunRenderer::bounds(*frameToDraw_));
  frameToDraw_ = frame;
  overlay_->repaint(QRectF(area.minX(), area.minY(), area.width(), area.height()));
}

void TruckRunOverlay::hide() {
  if (overlay_) overlay_->window().orderOut();
  overlay_.reset();
  frameToDraw_.reset();
}

}  // namespace bramblet
