#pragma once

#include <QPainterPath>
#include <QRectF>

#include "platform/ui/Shape.h"

namespace bramblet {

// The pile-style toggle's heap glyph: a flat base with a low peak on the left and a higher
// one right of centre. Its unit is a fourteenth of the width on both axes, so a rectangle
// wider than tall lets it reach below the bottom.
struct HeapIcon {
  static QPainterPath path(const QRectF& rect);
  static ui::Shape shape();
};

}  // namespace bramblet
