/*
 * Builds a glyph from fixed points and wraps the builder as a shape.
 */
#include "onboarding/UpDownChevron.h"

#include "platform/ui/Path.h"

namespace bramblet {

QPainterPath UpDownChevron::path(const QRectF& rect) {
  // In a rectangle 14.8 wide sx is 2, so x = 3.7, the chevrons' tip, lands at 7.4, still the
  // middle.
  const double sx = rect.width() / 7.4;
  const double sy = rect.height() / 11.4;
  auto at = [&](double x, double y) { return QPointF(rect.left() + x * sx, rect.top() + y * sy); };
  ui::Path path;
  path.lines({at(0.7, 3.7), at(3.7, 0.7), at(6.7, 3.7)});
  path.lines({at(0.7, 7.7), at(3.7, 10.7), at(6.7, 7.7)});
  return path;
}

ui::Shape UpDownChevron::shape() { return ui::Shape::custom(&UpDownChevron::path); }

}  // namespace bramblet
