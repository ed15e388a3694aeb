/*
 * Builds the look of a button from its label, kind, busy flag and pressed or enabled state. The
 * conversion operator wraps body() in a function, the form in which a button takes its style.
 */
#include "onboarding/OnboardingButtonStyle.h"

#include "onboarding/ButtonSpinner.h"
#include "onboarding/OnboardingPalette.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

namespace {
constexpr double kCorner = 8;
}  // namespace

View OnboardingButtonStyle::body(const View& label,
                                 const ButtonConfiguration& configuration) const {
  const bool primary = kind == Kind::primary;
  // A busy label turns transparent but is not removed, so it still sets the button's width under
  // the spinner.
  View content = label.font(Typography::inter(14, FontWeight::semibold))
                     .foregroundColor(primary ? Color::white() : OnboardingPalette::ink())
                     .opacity(busy ? 0 : 1);
  if (busy) content = content.overlay(ButtonSpinner().frame(12, 12));
  View background = primary ? RoundedRectangle(kCorner)
                                  .fill(OnboardingPalette::accent())
                                  .shadow(Color::rgb(0, 0, 0, 0.18), 3, 0, 2)
                            : RoundedRectangle(kCorner)
                                  .fill(OnboardingPalette::secondaryFill())
                                  .overlay(RoundedRectangle(kCorner).strokeBorder(
                                      OnboardingPalette::secondaryLine(), 0.5));
  // The minimum applies after the padding: a label narrower than 96 - 44 = 52 points is widened to
  // reach it, and the background covers the full result.
  View button = content.padding(Edge::horizontal, 22)
                    .padding(Edge::vertical, 9)
                    .frame(FrameLimits{.minWidth = 96})
                    .background(background);
  // Added outside the background, so it makes the layout 1 point taller without enlarging the
  // fill.
  if (!primary) button = button.padding(Edge::vertical, 0.5);
  const bool pressed = configuration.pressed;
  return button.brightness(pressed ? -0.06 : 0)
      .scaleEffect(pressed ? 0.97 : 1)
      .opacity(configuration.enabled || busy ? 1 : 0.5);
}

OnboardingButtonStyle::operator ButtonStyle() const {
  // Captures a copy, so the function may outlive this object.
  return [style = *this](const View& label, const ButtonConfiguration& configuration) {
    return style.body(label, configuration);
  };
}

}  // namespace bramblet
