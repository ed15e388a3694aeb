#pragma once

#include <QPainterPath>
#include <QRectF>

#include "platform/ui/Shape.h"

namespace bramblet {

enum class VerticalEdge { top, bottom };

// A rounded card outline with an 18-point-wide, 9-point-high caret on its top or bottom
// edge, inset half a point so a 1-point stroke stays inside the rectangle. The caret's tip
// lies outside the rectangle; the caret is never moved clear of the corners (callers keep
// `caretX`, measured from the rectangle's left edge, in range). Changes are not animated.
struct CalloutShape {
  double caretX = 0;
  VerticalEdge caretEdge = VerticalEdge::top;
  double radius = 12;

  QPainterPath path(const QRectF& rect) const;
  ui::Shape shape() const;
};

}  // namespace bramblet
