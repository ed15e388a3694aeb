#include "onboarding/ButtonSpinner.h"

#include <cmath>
#include <numbers>

#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

namespace {
constexpr double kTurnSeconds = 0.7;

// The arc's rotation in degrees: one turn per period of the shared clock, so spinners agree.
double angle(double seconds) { return std::fmod(seconds, kTurnSeconds) / kTurnSeconds * 360 - 90; }

}  // namespace

View ButtonSpinner() {
  return TimelineView(0, false, [](double time) {
    const double radians = angle(time) * std::numbers::pi / 180;
    return ZStack({Circle().stroke(Color::rgb(1, 1, 1, 0.4), 2),
                   Circle()
                       .trim(0, 0.25)
                       .stroke(Color::white(), StrokeStyle{.lineWidth = 2, .cap = LineCap::butt})
                       .rotationEffect(radians)});
  });
}

}  // namespace bramblet
