/*
 * Draws three equal bars 3.7 units apart; their radius is half their height, so the ends are
 * semicircles, and in a square they sit centred.
 */
#include "panel/controls/ListIcon.h"

#include "platform/ui/Path.h"

namespace bramblet {

QPainterPath ListIcon::path(const QRectF& rect) {
  const double u = rect.width() / 14;
  ui::Path path;
  for (double top : {2.5, 6.2, 9.9}) {
    path.roundedRect(QRectF(rect.left() + 1.5 * u, rect.top() + top * u, 11 * u, 1.6 * u),
                     ui::CornerRadii::all(0.8 * u));
  }
  return path;
}

ui::Shape ListIcon::shape() { return ui::Shape::custom(&ListIcon::path); }

}  // namespace bramblet
