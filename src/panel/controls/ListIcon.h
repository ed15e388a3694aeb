#pragma once

#include <QPainterPath>
#include <QRectF>

#include "platform/ui/Shape.h"

namespace bramblet {

// The pile-style toggle's list glyph: three rounded bars. Its unit is a fourteenth of the
// width on both axes.
struct ListIcon {
  static QPainterPath path(const QRectF& rect);
  static ui::Shape shape();
};

}  // namespace bramblet
