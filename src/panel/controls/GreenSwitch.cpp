/*
 * Draws a switch whose whole look depends on one number from 0 to 1. GreenSwitch reads the binding
 * as the view is built and hands 0 or 1 to Animated, which gets `look` to draw from it. A tap and
 * the accessibility action share one toggle and differ only in whether the change is animated.
 */
#include "panel/controls/GreenSwitch.h"

#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Transaction.h"

namespace bramblet {
namespace {

using namespace ui;

constexpr double kWidth = 42;
constexpr double kHeight = 24;
constexpr double kKnobSide = 20;
constexpr double kKnobInset = 2;
constexpr double kKnobShadowOpacity = 0.18;
constexpr double kToggleSeconds = 0.15;

// The look at `on` from 0 (off) to 1 (on): the knob slides and the track cross-fades.
View look(double on) {
  // The knob's free way: 42 - 20 - 2 * 2 = 18 points, so at 0.5 it sits 9 points along.
  const double travel = kWidth - kKnobSide - 2 * kKnobInset;
  View track = ZStack({Capsule().fill(Color::named("Hairline")),
                       Capsule().fill(Color::named("AccentColor")).opacity(on)});
  View knob = Circle()
                  .fill(Color::white())
                  .frame(kKnobSide, kKnobSide)
                  .shadow(Color::black().opacity(kKnobShadowOpacity * (1 - on)), 0.5, 0, 0.5)
                  .padding(kKnobInset)
                  .offset(travel * on, 0);
  return ZStack(Alignment::leading, {track, knob}).frame(kWidth, kHeight);
}

}  // namespace

View GreenSwitch(Binding<bool> isOn, std::string label) {
  const bool on = isOn.get();
  // Reads the binding again when it runs, not the `on` of the build.
  auto toggle = [isOn] { isOn.set(!isOn.get()); };
  return Animated("green-switch", on ? 1 : 0, std::nullopt, look)
      .contentShape(Capsule())
      .onTapGesture([toggle] { withAnimation(Animation::easeOut(kToggleSeconds), toggle); })
      .accessibilityElement(AccessibilityChildren::ignore)
      .accessibilityLabel(std::move(label))
      .accessibilityValue(on ? "On" : "Off")
      .accessibilityAddTraits(AccessibilityTrait::button)
      .accessibilityAction([toggle] { withoutAnimation(toggle); });
}

}  // namespace bramblet
