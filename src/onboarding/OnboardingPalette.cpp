/*
 * Looks up each colour by its asset name and holds no colour values itself. A name here must match
 * the asset catalogue exactly; the compiler can't check it, so rename both together.
 */
#include "onboarding/OnboardingPalette.h"

namespace bramblet::OnboardingPalette {

ui::Color window() { return ui::Color::named("OnboardingWindow"); }
ui::Color ink() { return ui::Color::named("OnboardingInk"); }
ui::Color sub() { return ui::Color::named("OnboardingSub"); }
ui::Color accent() { return ui::Color::named("OnboardingAccent"); }
ui::Color eyebrow() { return ui::Color::named("OnboardingEyebrow"); }
ui::Color chip() { return ui::Color::named("OnboardingChip"); }
ui::Color secondaryFill() { return ui::Color::named("OnboardingSecondaryFill"); }
ui::Color secondaryLine() { return ui::Color::named("OnboardingSecondaryLine"); }
ui::Color dot() { return ui::Color::named("OnboardingDot"); }
ui::Color glow() { return ui::Color::named("OnboardingGlow"); }

}  // namespace bramblet::OnboardingPalette
