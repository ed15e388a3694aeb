/*
 * Traces the card outline clockwise from the top left, breaking into whichever edge carries the
 * caret.
 */
#include "panel/controls/CalloutShape.h"

#include "platform/ui/Path.h"

namespace bramblet {
namespace {

constexpr double kCaretHalfWidth = 9;
constexpr double kCaretHeight = 9;

}  // namespace

QPainterPath CalloutShape::path(const QRectF& rect) const {
  const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
  // The corners shrink with the inset, so the default 12 becomes 11.5 and the curve stays parallel
  // to the rectangle's own.
  const double corner = radius - 0.5;
  // Measured from the full rectangle, not the inset one.
  const double cx = rect.left() + caretX;
  ui::Path path;
  path.move({r.left() + corner, r.top()});
  if (caretEdge == VerticalEdge::top) {
    path.line({cx - kCaretHalfWidth, r.top()})
        .line({cx, r.top() - kCaretHeight})
        .line({cx + kCaretHalfWidth, r.top()});
  }
  path.tangentArc(r.topRight(), r.bottomRight(), corner);
  path.tangentArc(r.bottomRight(), r.bottomLeft(), corner);
  if (caretEdge == VerticalEdge::bottom) {
    // The path runs right to left along the bottom, so the caret's right foot comes first; the
    // other order would make the outline cross itself.
    path.line({cx + kCaretHalfWidth, r.bottom()})
        .line({cx, r.bottom() + kCaretHeight})
        .line({cx - kCaretHalfWidth, r.bottom()});
  }
  path.tangentArc(r.bottomLeft(), r.topLeft(), corner);
  path.tangentArc(r.topLeft(), r.topRight(), corner);
  path.close();
  return path;
}

ui::Shape CalloutShape::shape() const {
  const CalloutShape self = *this;
  return ui::Shape::custom([self](const QRectF& rect) { return self.path(rect); });
}

}  // namespace bramblet
