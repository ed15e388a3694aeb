#pragma once

#include <memory>
#include <optional>

#include "platform/desktop/PaintedOverlay.h"
#include "shell/truck/overlay/TruckRunStage.h"

namespace bramblet {

namespace ui {
class AssetCatalog;
}

// The strip as an overlay window over the bar, made anew for every run. Each frame repaints
// only where this frame or the last one drew, and an unchanged frame repaints nothing (a held
// can at rest).
class TruckRunOverlay : public TruckRunStage {
 public:
  explicit TruckRunOverlay(std::shared_ptr<const ui::AssetCatalog> assets);

  void show(const TruckRunRenderer::Palette& palette, const ScreenRect& screenFrame) override;
  void render(const TruckRunFrame& frame) override;
  void setPalette(const TruckRunRenderer::Palette& palette) override;
  void hide() override;

  // The window while a run shows; null otherwise.
  OverlayWindow* window() const { return overlay_ ? &overlay_->window() : nullptr; }

 private:
  std::shared_ptr<const ui::AssetCatalog> assets_;
  TruckRunRenderer::Palette palette_;
  std::unique_ptr<PaintedOverlay> overlay_;
  std::optional<TruckRunFrame> frameToDraw_;
};

}  // namespace bramblet
