#include "platform/ui/Geometry.h"

namespace bramblet::ui {

QPointF Alignment::place(const QSizeF& child, const QRectF& bounds) const {
  double x = bounds.x();
  if (horizontal == HorizontalAlignment::center) x += (bounds.width() - child.width()) / 2;
  if (horizontal == HorizontalAlignment::trailing) x += bounds.width() - child.width();
  double y = bounds.y();
  if (vertical == VerticalAlignment::center) y += (bounds.height() - child.height()) / 2;
  if (vertical == VerticalAlignment::bottom) y += bounds.height() - child.height();
  return {x, y};
}

EdgeInsets EdgeInsets::on(Edge::Set edges, double amount) {
  return {edges & Edge::top ? amount : 0, edges & Edge::leading ? amount : 0,
          edges & Edge::bottom ? amount : 0, edges & Edge::trailing ? amount : 0};
}

}  // namespace bramblet::ui
