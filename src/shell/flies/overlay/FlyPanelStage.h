#pragma once

#include <memory>
#include <vector>

#include "platform/desktop/PaintedOverlay.h"
#include "shell/flies/overlay/FlyStage.h"

namespace bramblet {

// The flies' overlay window, made on the first show and dropped at hide (never left mapped
// while no fly shows).
class FlyPanelStage : public FlyStage {
 public:
  // A click within this many points of a fly's centre hits it.
  static constexpr double reach = 5;

  void show(const QColor& dotColor, const ScreenRect& frame) override;
  void render(const std::vector<FlyPose>& poses) override;
  void hide() override;
  void setClickTargets(const std::vector<Point>& centres) override;

  OverlayWindow* window() const { return overlay_ ? &overlay_->window() : nullptr; }

 private:
  std::unique_ptr<PaintedOverlay> overlay_;
  std::vector<FlyPose> poses_;
  QColor dotColor_;
};

}  // namespace bramblet
