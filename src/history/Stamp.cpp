/*
 * Draws fixed-size text over a bordered white box, then turns the two as one. The rotation comes
 * last because a background added after it would stay upright behind slanted letters.
 */
#include "history/Stamp.h"

#include "panel/controls/Typography.h"
#include "platform/ui/Shape.h"

namespace bramblet {

namespace {
// In radians: 8 * pi / 180.
constexpr double kTurn = 0.13962634;  // 8 degrees
}

ui::View Stamp(const std::string& text, QSizeF size, const ui::Color& ink,
               const ui::Color& border) {
  using namespace ui;
  const Shape box = RoundedRectangle(4);
  return Text(text)
      .font(Typography::plexMono(13, FontWeight::medium))
      .tracking(2)
      .foregroundColor(ink)
      .fixedSize()
      .frame(size.width(), size.height())
      .background(ZStack({box.fill(Color::white()), box.strokeBorder(border, 2)}))
      .rotationEffect(kTurn);
}

}  // namespace bramblet
