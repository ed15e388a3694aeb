/*
 * Draws a closed five-point outline on a grid taken from the width: in a rectangle 28 wide a unit
 * is 2, so the higher peak lies at (18, 10).
 */
#include "panel/controls/HeapIcon.h"

#include "platform/ui/Path.h"

namespace bramblet {

QPainterPath HeapIcon::path(const QRectF& rect) {
  const double u = rect.width() / 14;
  auto at = [&](double a, double b) { return QPointF(rect.left() + a * u, rect.top() + b * u); };
  ui::Path path;
  path.lines({at(1.5, 12.5), at(4.5, 7), at(6.5, 9.5), at(9, 5), at(12.5, 12.5)}).close();
  return path;
}

ui::Shape HeapIcon::shape() { return ui::Shape::custom(&HeapIcon::path); }

}  // namespace bramblet
