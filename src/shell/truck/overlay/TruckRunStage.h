#pragma once

#include "platform/desktop/ScreenGeometry.h"
#include "shell/truck/TruckRunFrame.h"
#include "shell/truck/overlay/TruckRunRenderer.h"

namespace bramblet {

// Where the truck run is shown: a click-through strip over the bar, open from show() to
// hide().
class TruckRunStage {
 public:
  virtual ~TruckRunStage() = default;
  virtual void show(const TruckRunRenderer::Palette& palette, const ScreenRect& screenFrame) = 0;
  virtual void render(const TruckRunFrame& frame) = 0;
  // The bar's colours changed during the run (its ink is often known only once the tray has
  // drawn the bar).
  virtual void setPalette(const TruckRunRenderer::Palette& palette) = 0;
  virtual void hide() = 0;
};

}  // namespace bramblet
