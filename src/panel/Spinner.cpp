/*
 * Draws the busy arc and turns it with one stored flag. The flag starts false, and on first
 * appearance it is set inside a repeating animation, which takes the angle from 0 towards a full
 * turn of 2π.
 */
#include "panel/Spinner.h"

#include <numbers>

#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Stateful.h"
#include "platform/ui/Transaction.h"

namespace bramblet {

using namespace ui;

namespace {

constexpr double kTurnSeconds = 0.9;

View arc() {
  // The stroke is 2 wide and centred on the circle, so 1 point falls outside it; the padding keeps
  // that within the given room.
  return Circle()
      .trim(0, 0.75)
      .stroke(Color::named("AccentColor"), StrokeStyle{.lineWidth = 2, .cap = LineCap::round})
      .padding(2);
}

}  // namespace

View Spinner() {
  return EnvironmentReader([](const Environment& env) {
    const bool reduceMotion = env.reduceMotion;
    return Stateful<bool>(false, [reduceMotion](const Binding<bool>& turning) {
      return Animated("spinner.turn", turning() ? 2 * std::numbers::pi : 0, std::nullopt,
                      [](double angle) { return arc().rotationEffect(angle); })
          .accessibilityElement(AccessibilityChildren::ignore)
          .accessibilityLabel("Counting")
          .onAppear([turning, reduceMotion] {
            // With the flag left false the angle stays 0, so the arc is still drawn but never
            // turns.
            if (reduceMotion) return;
            withAnimation(Animation::linear(kTurnSeconds).repeatForever(),
                          [&turning] { turning.set(true); });
          });
    });
  });
}

}  // namespace bramblet
