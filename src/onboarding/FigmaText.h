#pragma once

#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace bramblet {

// Text laid out the way the design tool applies a line height: the extra height goes between
// the lines and half of it above the first, and a line height below the font's own only
// moves the text up. Shown as written, never looked up for translation.
struct FigmaText {
  std::string text;
  ui::Font font;
  double natural = 0;  // the font's ascender - descender + line gap
  std::optional<double> lineHeight;
  ui::Color color;
  std::optional<double> width;  // absent: one line at its natural width
  ui::TextAlignment alignment = ui::TextAlignment::leading;
  double tracking = 0;

  // Screen titles: the system font, 30 points bold, 34-point lines, 440 wide, centred.
  static FigmaText title(std::string text);
  // Body texts: Inter 14, 20-point lines, 380 wide, centred.
  static FigmaText body(std::string text);
  // The small capitals line above a title: Inter bold 11, spaced 2 points, 440 wide.
  static FigmaText eyebrow(std::string text);

  ui::View body() const;
};

}  // namespace bramblet
