/*
 * Draws one size choice as a button whose fill, text colour and accessibility trait follow the
 * flag it is given; a press only runs the action, so the chip looks chosen once its owner rebuilds
 * it with the flag set.
 */
#include "onboarding/SizeChip.h"

#include <string>

#include "onboarding/ChipPressStyle.h"
#include "onboarding/OnboardingPalette.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

View SizeChip::body() const {
  // The rectangular content shape makes the corners outside the rounded fill take presses too.
  View label = Text(std::to_string(gb) + " GB")
                   .font(Typography::inter(15, FontWeight::semibold))
                   .foregroundColor(selected ? Color::white() : OnboardingPalette::ink())
                   .frame(76, 44)
                   .background(RoundedRectangle(10).fill(selected ? OnboardingPalette::accent()
                                                                  : OnboardingPalette::chip()))
                   .contentShape(Rectangle())
                   .animation(Animation::easeOut(0.18), selected);
  return Button(label, ChipPressStyle(), action)
      .accessibilityLabel(std::to_string(gb) + " gigabytes")
      .accessibilityAddTraits(selected ? AccessibilityTrait::selected : AccessibilityTrait::none);
}

}  // namespace bramblet
