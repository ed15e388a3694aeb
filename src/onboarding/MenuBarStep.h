#pragma once

#include "onboarding/MotionMode.h"
#include "platform/ui/View.h"

namespace bramblet {

// The "Keep the can in sight." screen: the drawn menu bar in which the can is Command-dragged
// to the right, looping every 3.6 s from half a second after the screen first shows, with the
// key cap lit while Command would be held; under reduced motion the still end state. The
// demonstration rises 10 points as it fades in.
struct MenuBarStep {
  MotionMode motion = MotionMode::full;

  // Where the loop stands `seconds` after the screen first showed.
  struct LoopTime {
    double phase = 0;  // seconds into the current loop
    bool repeated = false;
  };

  ui::View body() const;
  static LoopTime loopTime(double seconds);
  // The demonstration `seconds` after the screen first showed (absent: the still picture).
  static ui::View demonstration(std::optional<double> seconds);
};

}  // namespace bramblet
