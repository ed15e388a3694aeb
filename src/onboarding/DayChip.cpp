/*
 * Draws a weekday as a round button whose colours follow the selected flag; a tap only runs the
 * action, so the owner has to update the flag.
 */
#include "onboarding/DayChip.h"

#include "onboarding/ChipPressStyle.h"
#include "onboarding/OnboardingPalette.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

View DayChip::body() const {
  View label = Text(letter)
                   .font(Typography::inter(14, FontWeight::semibold))
                   .foregroundColor(selected ? Color::white() : OnboardingPalette::ink())
                   .frame(40, 40)
                   .background(Circle().fill(selected ? OnboardingPalette::accent()
                                                      : OnboardingPalette::chip()))
                   .contentShape(Circle())
                   .animation(Animation::easeOut(0.18), selected);
  // The full name is spoken because a letter can be ambiguous, as T is for Tuesday and Thursday.
  return Button(label, ChipPressStyle(), action)
      .accessibilityLabel(name)
      .accessibilityAddTraits(selected ? AccessibilityTrait::selected : AccessibilityTrait::none);
}

}  // namespace bramblet
