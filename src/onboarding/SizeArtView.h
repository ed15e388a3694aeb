#pragma once

#include <map>

#include "onboarding/MotionMode.h"
#include "platform/ui/View.h"

namespace bramblet {

// The size-limit screen's illustration: the four size cans on one baseline, only the
// `selected` one visible. A newly chosen can fades in while it hops (drops and shrinks, springs
// a little above its place, settles), the others fade out; under reduced motion they
// cross-fade without a hop. A size without a can shows only the glow.
struct SizeArtView {
  // One frame of the chosen can's hop.
  struct Pose {
    double y = 0;
    double scale = 1;
  };

  int selected = 0;
  MotionMode motion = MotionMode::full;

  ui::View body() const;
};

}  // namespace bramblet
