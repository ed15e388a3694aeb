/*
 * Draws two separate open strokes on a grid scaled per axis: in a rectangle of 16 x 12 the units
 * are 2 and 1, so the upper tip lies at (8, 2).
 */
#include "panel/controls/PopupChevrons.h"

#include "platform/ui/Path.h"

namespace bramblet {

QPainterPath PopupChevrons::path(const QRectF& rect) {
  const double sx = rect.width() * 0.125;
  const double sy = rect.height() / 12;
  auto at = [&](double x, double y) { return QPointF(rect.left() + x * sx, rect.top() + y * sy); };
  ui::Path path;
  path.lines({at(1.5, 4.5), at(4, 2), at(6.5, 4.5)});
  path.lines({at(1.5, 7.5), at(4, 10), at(6.5, 7.5)});
  return path;
}

ui::Shape PopupChevrons::shape() { return ui::Shape::custom(&PopupChevrons::path); }

}  // namespace bramblet
