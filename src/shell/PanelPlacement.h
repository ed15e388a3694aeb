#pragma once

#include <optional>

#include "platform/desktop/ScreenGeometry.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/StatusItem.h"

namespace bramblet {

// Where the can panel opens (its bottom-left corner, y-up): 6 points below the can, centred
// on it and kept 8 points inside the screen's visible frame across; above the can when the bar
// runs along the bottom of its screen, beside it when the bar stands at a side. Without a
// rectangle for the can (no tray yet, a tray that does not tell, a second launch asking) it
// opens at the pointer, kept inside the visible frame.
namespace PanelPlacement {

constexpr double gap = 6;
constexpr double margin = 8;

ScreenPoint origin(ScreenSize panel, const std::optional<ScreenRect>& button,
                   const std::optional<TrayBar>& bar, const Screens& screens);

}  // namespace PanelPlacement
}  // namespace bramblet
