#pragma once

#include <QColor>
#include <functional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/desktop/ScreenGeometry.h"
#include "shell/flies/FlyPose.h"

namespace bramblet {

// The small window the menu-bar flies are shown in. Poses, click targets and clicks are in the
// fly box's coordinates (40 x 10, y down), which sit `boxInset` inside the window.
class FlyStage {
 public:
  static constexpr Point boxInset{16, 5};

  virtual ~FlyStage() = default;
  virtual void show(const QColor& dotColor, const ScreenRect& frame) = 0;
  virtual void render(const std::vector<FlyPose>& poses) = 0;
  virtual void hide() = 0;
  // Clicks are taken only within FlySwarm's reach of these points and reach what lies beneath
  // everywhere else; none lets every click through.
  virtual void setClickTargets(const std::vector<Point>& centres) = 0;
  std::function<void(Point)> onClick;
};

}  // namespace bramblet
