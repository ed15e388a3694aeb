#pragma once

#include <optional>

#include "platform/desktop/Appearance.h"
#include "platform/ui/Color.h"

namespace bramblet {

class ColorSchemePortal;

namespace ui {
class Host;
}

// The light or dark look of the application's windows: the settings portal's preference when
// it gives one, else the look currentAppearance() reads (Qt's palette is light without a
// platform theme, so a dark desktop shows only through the portal).
ui::ColorScheme viewColorScheme(std::optional<Appearance> portalScheme);

// Keeps `host` in that look: at once, and again at every change the portal reports, for as
// long as the host lives.
void followColorScheme(ui::Host& host, ColorSchemePortal& portal);

}  // namespace bramblet
