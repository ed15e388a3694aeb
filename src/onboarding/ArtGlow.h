#pragma once

#include "onboarding/OnboardingArt.h"
#include "platform/ui/View.h"

namespace bramblet {

// The soft ellipse of light behind an illustration: larger behind the truck, a little lower
// behind a can. It spreads well beyond its frame.
ui::View ArtGlow(const OnboardingArt& art);

}  // namespace bramblet
