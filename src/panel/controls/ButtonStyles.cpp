/*
 * Makes button styles as closures that take a label and the button's state and return the dressed
 * label. Each look ends in withOpacity(), which fades the finished button by its state. The two
 * small styles share fixedSizeStyle(), while the primary and link styles size themselves by their
 * label.
 */
#include "panel/controls/ButtonStyles.h"

#include <optional>

#include "panel/controls/Typography.h"
#include "platform/ui/Shape.h"

namespace bramblet {
namespace {

using ui::ButtonConfiguration;
using ui::Color;
using ui::View;

constexpr double kCornerRadius = 7;
constexpr double kSmallHeight = 26;

// One opacity per button state. of() tests for disabled first, so a button that is disabled while
// pressed shows the disabled value.
struct Opacities {
  double normal = 1;
  double pressed = 1;
  double disabled = 1;
  double of(const ButtonConfiguration& configuration) const {
    if (!configuration.enabled) return disabled;
    return configuration.pressed ? pressed : normal;
  }
};

constexpr Opacities kSolidOpacities{1, 0.85, 0.35};
constexpr Opacities kSoftOpacities{1, 0.7, 0.35};
// Disabled is 1 here, the same as normal, so a disabled link looks no different.
constexpr Opacities kLinkOpacities{1, 0.6, 1};

View withOpacity(const View& button, const Opacities& opacities,
                 const ButtonConfiguration& configuration) {
  // Grouping comes first so that label and background fade as one picture. Faded separately, the
  // background would show through the half-clear label.
  return button.compositingGroup().opacity(opacities.of(configuration));
}

// The two fixed-size styles differ only in their ink, fill and pressed look.
ui::ButtonStyle fixedSizeStyle(double width, Color ink, Color fill, Opacities opacities) {
  // Captures by value, since the style is called after this function and its parameters are gone.
  return [=](const View& label, const ButtonConfiguration& configuration) {
    View button = label.font(Typography::inter12Medium())
                      .foregroundColor(ink)
                      .lineLimit(1)
                      .frame(width, kSmallHeight)
                      .background(ui::RoundedRectangle(kCornerRadius).fill(fill))
                      .contentShape(ui::Rectangle());
    return withOpacity(button, opacities, configuration);
  };
}

}  // namespace

// Only the height is fixed. The padding is applied before the background, so the fill covers the
// 16 points on either side of the label.
ui::ButtonStyle PrimaryButtonStyle() {
  return [](const View& label, const ButtonConfiguration& configuration) {
    View button =
        label.font(Typography::inter13Semibold())
            .foregroundColor(Color::white())
            .lineLimit(std::nullopt)
            .padding(ui::Edge::horizontal, 16)
            .frame(std::nullopt, 32)
            .background(ui::RoundedRectangle(kCornerRadius).fill(Color::named("AccentColor")));
    return withOpacity(button, kSolidOpacities, configuration);
  };
}

ui::ButtonStyle SolidSmallButtonStyle(double width) {
  return fixedSizeStyle(width, Color::white(), Color::named("AccentColor"), kSolidOpacities);
}

ui::ButtonStyle SoftButtonStyle(double width) {
  return fixedSizeStyle(width, Color::named("ChipText"), Color::named("GreenSoft"), kSoftOpacities);
}

// `color` and `font` are references, but the closure copies them, so callers may pass temporaries.
// The content shape makes the gaps between the letters clickable as well.
ui::ButtonStyle LinkButtonStyle(const ui::Color& color, const ui::Font& font) {
  return [=](const View& label, const ButtonConfiguration& configuration) {
    View button = label.font(font)
                      .foregroundColor(color)
                      .lineLimit(std::nullopt)
                      .contentShape(ui::Rectangle());
    return withOpacity(button, kLinkOpacities, configuration);
  };
}

}  // namespace bramblet
