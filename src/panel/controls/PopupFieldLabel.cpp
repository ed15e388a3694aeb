/*
 * Lays out a text, a flexible gap and the chevrons in a row, then sizes the row and puts the box
 * behind and its border over it.
 */
#include "panel/controls/PopupFieldLabel.h"

#include "panel/controls/PopupChevrons.h"
#include "panel/controls/Typography.h"

namespace bramblet {

ui::View PopupFieldLabel(const std::string& text, double minWidth) {
  using namespace ui;
  const Shape box = RoundedRectangle(6);
  View chevrons =
      PopupChevrons::shape()
          .stroke(Color::named("InkSecondary"),
                  StrokeStyle{.lineWidth = 1.3, .cap = LineCap::round, .join = LineJoin::round})
          .frame(8, 12);
  // A text 60 wide needs 10 + 60 + 6 + 8 + 8 = 92 points; with a `minWidth` of 120 the spacer
  // takes up the other 28.
  return HStack(VerticalAlignment::center, 0,
                {Text(text)
                     .font(Typography::inter(13, FontWeight::regular))
                     .lineLimit(1)
                     .fixedSize()
                     .frame(std::nullopt, 16),
                 Spacer(6), chevrons})
      .padding(Edge::leading, 10)
      .padding(Edge::trailing, 8)
      .frame(FrameLimits{.minWidth = minWidth})
      .frame(std::nullopt, 28)
      .fixedSize(true, false)
      .background(box.fill(Color::named("CardFill")))
      .overlay(box.strokeBorder(Color::named("Hairline"), 1));
}

}  // namespace bramblet
