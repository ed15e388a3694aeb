/*
 * Holds text with its metrics and turns a design line height into line spacing plus a vertical
 * shift. The factories fill in the presets, and body does the conversion from the difference
 * between the wanted and the natural height.
 */
#include "onboarding/FigmaText.h"

#include <algorithm>

#include "onboarding/OnboardingPalette.h"
#include "panel/controls/Typography.h"

namespace bramblet {

using namespace ui;

namespace {

Alignment frameAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::center:
      return Alignment::center;
    case TextAlignment::trailing:
      return Alignment::trailing;
    case TextAlignment::leading:
      break;
  }
  return Alignment::leading;
}

}  // namespace

FigmaText FigmaText::title(std::string text) {
  const Font font = Font::system(30, FontWeight::bold);
  return {std::move(text),          font, font.lineHeight(),     34,
          OnboardingPalette::ink(), 440,  TextAlignment::center, -0.66};
}

FigmaText FigmaText::body(std::string text) {
  return {std::move(text),
          Typography::inter(14, FontWeight::regular),
          16.953125,
          20,
          OnboardingPalette::sub(),
          380,
          TextAlignment::center,
          0};
}

FigmaText FigmaText::eyebrow(std::string text) {
  return {std::move(text),
          Typography::inter(11, FontWeight::bold),
          13.3203125,
          std::nullopt,
          OnboardingPalette::eyebrow(),
          440,
          TextAlignment::center,
          2};
}

View FigmaText::body() const {
  // Body text gives 20 - 16.953125 = 3.046875, all of it between lines and half of it as a
  // downward shift. Without a line height it is 0; a negative value adds no spacing and only
  // shifts the text up.
  const double extra = lineHeight.value_or(natural) - natural;
  View shown = Text(text)
                   .font(font)
                   .tracking(tracking)
                   .foregroundColor(color)
                   .multilineTextAlignment(alignment)
                   .lineSpacing(std::max(extra, 0.0))
                   .fixedSize(!width.has_value(), true);
  // The frame repeats the text's alignment, since a block narrower than the width would otherwise
  // sit elsewhere in it.
  if (width) shown = shown.frame(*width, std::nullopt, frameAlignment(alignment));
  return shown.offset(0, extra / 2);
}

}  // namespace bramblet
