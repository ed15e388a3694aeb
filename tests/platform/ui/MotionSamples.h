#pragma once

#include "platform/ui/Scene.h"
#include "platform/ui/View.h"

namespace bramblet::ui::samples {

// Controls in the panel's manner that keep their choices in view state: a tab switcher whose
// knob slides between its segments and two switches bound to one settings record.
View motionCard();
// Taps "History" and a switch on `scene` and stops the clock half-way through the knob's
// slide, so the picture shows the motion.
void playMotionCard(Scene& scene, double& now);

}  // namespace bramblet::ui::samples
