/*
 * Pairs a key cap with a short text and recolours the cap when the flag changes.
 */
#include "onboarding/CommandKeyHint.h"

#include "onboarding/OnboardingPalette.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

View CommandKeyHint::body() const {
  View keyCap = Text("\u2318")
                    .font(Typography::inter(14, FontWeight::semibold))
                    .foregroundColor(on ? Color::white() : OnboardingPalette::ink())
                    .frame(FrameLimits{.minWidth = 28, .minHeight = 28, .maxHeight = 28})
                    .background(RoundedRectangle(7).fill(on ? OnboardingPalette::accent()
                                                            : OnboardingPalette::chip()));
  View drag = Text("+ drag")
                  .font(Typography::inter(12.5, FontWeight::regular))
                  .foregroundColor(OnboardingPalette::sub());
  // The children are ignored because the symbol and the plus sign would read poorly aloud; one
  // spoken phrase replaces them.
  return HStack(VerticalAlignment::center, 8, {keyCap, drag})
      .fixedSize()
      .animation(Animation::easeOut(0.15), on)
      .accessibilityElement(AccessibilityChildren::ignore)
      .accessibilityLabel("Hold Command and drag");
}

}  // namespace bramblet
