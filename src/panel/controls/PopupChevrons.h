#pragma once

#include <QPainterPath>
#include <QRectF>

#include "platform/ui/Shape.h"

namespace bramblet {

// The pop-up field's glyph: an up and a down chevron, two open strokes, on an 8 x 12 grid
// scaled to the rectangle.
struct PopupChevrons {
  static QPainterPath path(const QRectF& rect);
  static ui::Shape shape();
};

}  // namespace bramblet
