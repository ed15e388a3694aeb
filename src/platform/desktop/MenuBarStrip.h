#pragma once

#include <optional>

#include "platform/desktop/OverlaySupport.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/StatusItem.h"

namespace bramblet {

// The strip the overlays draw over: the tray's bar, when it lies along the top edge of its
// screen, stretched to the screen's full width, with the tray button inside it. y-up.
struct MenuBarStrip {
  ScreenRect frame;
  ScreenRect button;
  friend bool operator==(const MenuBarStrip&, const MenuBarStrip&) = default;

  // Absent (so the overlays fall back to a plain picture change) without a button or a bar
  // geometry, for a vertical bar or one not at the top of its screen, without a compositing
  // manager, and while a full-screen window is active on the bar's screen. Asked each time:
  // every one of these can change at any moment.
  static std::optional<MenuBarStrip> locate(const StatusItem& item, const Screens& screens,
                                            const OverlaySupport& support);
};

}  // namespace bramblet
