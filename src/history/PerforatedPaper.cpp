/*
 * Cuts a row of ovals out of a round-topped rectangle and wraps the result as a shape that works
 * out its outline for whatever rectangle it is given.
 */
#include "history/PerforatedPaper.h"

#include "platform/ui/Path.h"

namespace bramblet::PerforatedPaper {

namespace {
constexpr double kFirstBite = 6;
constexpr double kBitePitch = 12;
constexpr double kBiteHalfWidth = 4;
}  // namespace

QPainterPath path(const QRectF& rect, double biteHeight, double cornerRadius) {
  ui::Path paper;
  paper.roundedRect(rect, ui::CornerRadii{cornerRadius, cornerRadius, 0, 0});
  ui::Path bites;
  // Only bites that fit whole are cut: at width 304 the centres run from 6 to 294, since one at
  // 306 would end at 310.
  for (double cx = rect.left() + kFirstBite; cx + kBiteHalfWidth <= rect.right();
       cx += kBitePitch) {
    // The oval is centred on the bottom edge, so just its upper half cuts into the paper.
    bites.ellipse(QRectF(cx - kBiteHalfWidth, rect.bottom() - biteHeight, 2 * kBiteHalfWidth,
                         2 * biteHeight));
  }
  return paper.subtracting(bites);
}

ui::Shape shape(double biteHeight, double cornerRadius) {
  return ui::Shape::custom([biteHeight, cornerRadius](const QRectF& rect) {
    return path(rect, biteHeight, cornerRadius);
  });
}

}  // namespace bramblet::PerforatedPaper
