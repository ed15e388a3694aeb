/*
 * Holds the durations and curves of the first run in one place, in seconds.
 */
#include "onboarding/OnboardingMotion.h"

namespace bramblet::OnboardingMotion {

using ui::Animation;

Animation screenOut() { return Animation::timingCurve(0.4, 0, 1, 1, 0.18); }
// Started together with screenOut(), this begins after 0.06 s, while the old screen is still
// leaving for 0.18 s.
Animation screenIn() { return Animation::spring(0.42, 0.88, 0).delay(0.06); }
Animation appear() { return Animation::spring(0.5, 0.72, 0).delay(0.08); }
Animation dots() { return Animation::timingCurve(0.22, 1, 0.36, 1, 0.32); }
Animation choose() { return Animation::timingCurve(0.22, 1, 0.36, 1, 0.36); }
Animation fade() { return Animation::easeOut(0.22); }
Animation reduced() { return Animation::linear(0.15); }

}  // namespace bramblet::OnboardingMotion
