/*
 * Layers a frosted fill with its shadow, a hairline and the content, back to front.
 */
#include "panel/controls/PopoverCard.h"

#include "panel/controls/FrostedFill.h"

namespace bramblet {
namespace {

constexpr double kRadius = 12;

}  // namespace

ui::View PopoverCard(QSizeF size, double caretX, VerticalEdge caretEdge, const ui::View& content) {
  using namespace ui;
  // One shape serves both the fill and the stroke, so the border follows the frosted edge, caret
  // included.
  const Shape outline = CalloutShape{caretX, caretEdge, kRadius}.shape();
  return ZStack(Alignment::topLeading, {FrostedFill(outline).compositingGroup().shadow(
                                            Color::black().opacity(0.18), 6, 0, 8),
                                        outline.stroke(Color::named("Hairline"), 1), content})
      .frame(size.width(), size.height(), Alignment::topLeading);
}

}  // namespace bramblet
