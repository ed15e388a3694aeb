/*
 * Builds a modal question over the panel and the sentence it shows. The card's layers are stacked
 * at fixed positions, and the card goes to PanelOverlay with a dimming layer and the cancel
 * action. Nothing is emptied here: the two buttons only run the closures they were given.
 */
#include "panel/ConfirmEmptySheet.h"

#include "panel/controls/AbsoluteLayout.h"
#include "panel/controls/ButtonStyles.h"
#include "panel/controls/FrostedFill.h"
#include "panel/controls/PanelOverlay.h"
#include "panel/controls/Typography.h"
#include "platform/core/ByteCount.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

namespace {

// Centres the card across the 360 wide panel: (360 - 296) / 2 = 32.
constexpr double kCardLeft = 32;
constexpr double kCardTop = 140;
constexpr double kCardWidth = 296;
constexpr double kCardHeight = 176;

}  // namespace

View ConfirmEmptySheet::body() const {
  // The two numbers after each view are its left and top within the card. The buttons fill the
  // width exactly, 16 + 128 + 8 + 128 + 16 = 296, so widening one means moving the other.
  const View card =
      AbsoluteLayout(
          {
              {FrostedFill(RoundedRectangle(14))
                   .frame(kCardWidth, kCardHeight)
                   .compositingGroup()
                   .shadow(Color::black().opacity(0.25), 16, 0, 12),
               0, 0},
              {Image(canImage).resizable().scaledToFit().frame(40, 40).accessibilityHidden(true),
               128, 16},
              {Text(title)
                   .font(Typography::inter15Semibold())
                   .frame(kCardWidth, 18)
                   .accessibilityAddTraits(AccessibilityTrait::header),
               0, 64},
              {Text(message(count, bytes))
                   .font(Typography::inter(12, FontWeight::regular))
                   .foregroundColor(Color::named("InkSecondary"))
                   .multilineTextAlignment(TextAlignment::center)
                   .frame(248, 30, Alignment::top),
               24, 88},
              {Button("Cancel", SoftButtonStyle(128), onCancel), 16, 134},
              {Button("Empty Trash now", SolidSmallButtonStyle(128), onConfirm), 152, 134},
          },
          kCardWidth, kCardHeight)
          .foregroundColor(Color::named("InkPrimary"))
          .accessibilityElement(AccessibilityChildren::contain)
          .accessibilityLabel(title)
          .accessibilityAddTraits(AccessibilityTrait::modal);
  const View backdrop = Rectangle().fill(Color::black().opacity(0.28)).accessibilityHidden(true);
  return PanelOverlay{backdrop, card, {kCardLeft, kCardTop}, onCancel}.body();
}

std::string ConfirmEmptySheet::message(std::int64_t count, std::int64_t bytes) {
  // Only exactly 1 is singular, and the noun, verb and pronoun must switch together; 0 reads as "0
  // items".
  const bool one = count == 1;
  return std::to_string(count) + (one ? " item, " : " items, ") + ByteCount::fileStyle(bytes) +
         (one ? " leaves" : " leave") + " for good. You can’t put " + (one ? "it" : "them") +
         " back after this.";
}

}  // namespace bramblet
