#include "platform/desktop/MenuBarStrip.h"

#include <algorithm>

namespace bramblet {

std::optional<MenuBarStrip> MenuBarStrip::locate(const StatusItem& item, const Screens& screens,
                                                 const OverlaySupport& support) {
  if (!item.hasButton()) return std::nullopt;
  const auto button = item.buttonFrame();
  const auto bar = item.bar();
  if (!button || !bar || button->isEmpty() ||
      bar->orientation != TrayBar::Orientation::horizontal) {
    return std::nullopt;
  }
  const auto screen = screens.screenContaining(bar->frame);
  if (!screen || bar->frame.maxY() < screen->frame.maxY() - 1) return std::nullopt;
  if (!support.compositorRunning()) return std::nullopt;
  if (const auto fullScreen = support.fullScreenWindow()) {
    const auto covered = screens.screenContaining(*fullScreen);
    if (covered && covered->name == screen->name) return std::nullopt;
  }
  const ScreenRect& s = screen->frame;
  const double height = std::max(bar->frame.height(), s.maxY() - screen->visibleFrame.maxY());
  return MenuBarStrip{makeScreenRect(s.minX(), s.maxY() - height, s.width(), height), *button};
}

}  // namespace bramblet
