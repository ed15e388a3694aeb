#pragma once

#include <optional>

#include "platform/desktop/MenuBarStrip.h"
#include "platform/desktop/ScreenGeometry.h"
#include "shell/truck/TruckRunLayout.h"

namespace bramblet {

// Where the truck run and the flies are drawn: the bar's strip across its screen (y-up screen
// coordinates) and the can's place in it (from the strip's top-left corner, y down).
struct TruckRunGeometry {
  static constexpr double defaultCanSide = 18;

  ScreenRect screenFrame;
  TruckRunLayout layout;
  friend bool operator==(const TruckRunGeometry&, const TruckRunGeometry&) = default;

  // The can is the button's picture (18 x 18 without one) centred in the button. Absent
  // whenever the strip is (MenuBarStrip::locate).
  static std::optional<TruckRunGeometry> current(const StatusItem& item, const Screens& screens,
                                                 const OverlaySupport& support);
  static TruckRunGeometry of(const MenuBarStrip& strip, std::optional<ScreenSize> imageSize);
};

}  // namespace bramblet
