/*
 * Draws a row of step marks, at most one of them wide and accented.
 */
#include "onboarding/StepDots.h"

#include <vector>

#include "onboarding/OnboardingPalette.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

View StepDots::body() const {
  std::vector<View> dots;
  for (int index = 0; index < 6; ++index) {
    const bool lit = active == index;
    dots.push_back(Capsule()
                       .fill(lit ? OnboardingPalette::accent() : OnboardingPalette::dot())
                       .frame(lit ? 18 : 6, 6));
  }
  // One lit dot gives 18 + 5 * 6 + 5 gaps of 6 = 78; with none lit the row is 66 wide and stays at
  // the leading edge.
  return HStack(VerticalAlignment::center, 6, std::move(dots))
      .frame(78, 6, Alignment::leading)
      .accessibilityHidden(true);
}

}  // namespace bramblet
