/*
 * Draws a blurred ellipse whose size and offset depend on the kind of art; both sizes keep the
 * same proportions, 270 / 195 = 187.2 / 135.2.
 */
#include "onboarding/ArtGlow.h"

#include "onboarding/OnboardingPalette.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

View ArtGlow(const OnboardingArt& art) {
  const bool truck = art.kind == OnboardingArt::Kind::truck;
  return Ellipse()
      .fill(OnboardingPalette::glow())
      .frame(truck ? 270 : 187.2, truck ? 195 : 135.2)
      .blur(30)
      .offset(0, art.kind == OnboardingArt::Kind::can ? 5 : 0);
}

}  // namespace bramblet
