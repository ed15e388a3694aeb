#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Interaction.h"

// The kit's four button looks. Each draws the button's own label; pressed and disabled
// looks are opacities of the whole button (label and background together), disabled
// winning over pressed.
namespace bramblet {

// White on "AccentColor", 32 high, 16 points either side of a label of any length.
ui::ButtonStyle PrimaryButtonStyle();
// White on "AccentColor", exactly `width` x 26, the label cut to one line.
ui::ButtonStyle SolidSmallButtonStyle(double width);
// "ChipText" on "GreenSoft", exactly `width` x 26, the label cut to one line.
ui::ButtonStyle SoftButtonStyle(double width);
// A bare label whose whole rectangle takes the click; it has no disabled look.
ui::ButtonStyle LinkButtonStyle(const ui::Color& color, const ui::Font& font);

}  // namespace bramblet
