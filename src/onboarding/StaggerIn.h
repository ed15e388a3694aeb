#pragma once

#include "onboarding/MotionMode.h"
#include "platform/ui/View.h"

namespace bramblet {

// The element fades in and rises 8 points when it first comes on screen, later the higher its
// `index` in its screen's order (0.14 s + 0.035 s per index). Under reduced motion it is
// there at once. Once in, it stays in while its screen shows.
ui::View StaggerIn(const ui::View& content, int index, MotionMode motion);

}  // namespace bramblet
