#pragma once

#include "onboarding/MotionMode.h"
#include "onboarding/OnboardingArt.h"
#include "platform/ui/View.h"

namespace bramblet {

// An illustration on its glow, framed to the art's square. It fades in, rises 14 points and
// grows from 94 % as it comes on screen (at once under reduced motion). Hidden from
// accessibility.
struct ArtView {
  OnboardingArt art;
  MotionMode motion = MotionMode::full;

  ui::View body() const;
};

// The entrance the illustrations share, for content already framed to its square.
ui::View artEntrance(const ui::View& content, MotionMode motion);

}  // namespace bramblet
