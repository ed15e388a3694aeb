#pragma once

#include <QPainterPath>
#include <QRectF>

#include "platform/ui/Shape.h"
#include "platform/ui/View.h"

namespace bramblet {

// The panel header's settings gear: a six-toothed outline and its hub, drawn in the
// foreground colour of the place that shows it, 20 x 20 points.
struct GearIcon {
  static ui::View body();

  // The toothed rim, stretched to fill any rectangle (each axis scales on its own).
  struct GearOutline {
    static QPainterPath path(const QRectF& rect);
    static ui::Shape shape();
  };
};

}  // namespace bramblet
