#pragma once

#include "platform/ui/Animation.h"

// The first run's animation curves.
namespace bramblet::OnboardingMotion {

ui::Animation screenOut();  // a screen leaving
ui::Animation screenIn();   // a screen arriving
ui::Animation appear();     // an illustration appearing
ui::Animation dots();       // the step dots changing
ui::Animation choose();     // the chosen size can fading in
ui::Animation fade();       // the other size cans fading out
ui::Animation reduced();    // every animation under reduced motion

}  // namespace bramblet::OnboardingMotion
