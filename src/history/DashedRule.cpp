#include "history/DashedRule.h"

#include "platform/ui/Shape.h"

namespace bramblet {

namespace {
constexpr double kLength = 272;
// 54 periods of 5.037 points fill the rule exactly.
constexpr double kDash = 2.0148;
constexpr double kGap = 3.0222;
}  // namespace

ui::View DashedRule() {
  using namespace ui;
  const Shape line = Shape::custom([](const QRectF& rect) {
    QPainterPath path;
    path.moveTo(rect.left(), rect.top() + 0.5);
    path.lineTo(rect.left() + kLength, rect.top() + 0.5);
    return path;
  });
  return line
      .stroke(Color::named("ReceiptRule"), StrokeStyle{.lineWidth = 1,
                                                       .cap = LineCap::butt,
                                                       .join = LineJoin::miter,
                                                       .miterLimit = 10,
                                                       .dash = {kDash, kGap},
                                                       .dashPhase = kDash / 2})
      .frame(kLength, 1)
      .accessibilityHidden(true);
}

}  // namespace bramblet
