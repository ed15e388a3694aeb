#pragma once

#include <QPointF>
#include <functional>

#include "platform/ui/View.h"

namespace bramblet {

// A layer over the whole 360 x 480 panel: `backLayer` filling it and, in front, `card` with
// its top-left corner at `cardOrigin`. A click on the back layer and the Escape key run
// `onDismiss`.
struct PanelOverlay {
  static constexpr double width = 360;
  static constexpr double height = 480;

  ui::View backLayer;
  ui::View card;
  QPointF cardOrigin;
  std::function<void()> onDismiss;

  ui::View body() const;

  // A back layer that shows nothing and takes every click, as a pop-over's does.
  static ui::View clearBackLayer();
};

}  // namespace bramblet
