#include "platform/desktop/Screens.h"

namespace bramblet {

std::optional<ScreenInfo> Screens::mainScreen() const {
  const auto all = screens();
  if (all.empty()) return std::nullopt;
  return all.front();
}

std::optional<ScreenInfo> Screens::screenContaining(const ScreenRect& rect) const {
  std::optional<ScreenInfo> best;
  double bestArea = 0;
  for (const auto& screen : screens()) {
    // An empty rectangle (a point) belongs to the screen it lies on.
    const double area = rect.isEmpty() ? (screen.frame.contains(rect.origin) ? 1 : 0)
                                       : screen.frame.intersectionArea(rect);
    if (area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace bramblet
