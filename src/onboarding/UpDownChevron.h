#pragma once

#include <QPainterPath>
#include <QRectF>

#include "platform/ui/Shape.h"

namespace bramblet {

// The time pop-up's glyph: an up and a down chevron, two open strokes on a 7.4 x 11.4 box
// scaled to the rectangle.
struct UpDownChevron {
  static QPainterPath path(const QRectF& rect);
  static ui::Shape shape();
};

}  // namespace bramblet
