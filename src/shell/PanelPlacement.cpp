#include "shell/PanelPlacement.h"

#include <algorithm>

namespace bramblet::PanelPlacement {

namespace {

// Left edge first, then the right one: when both cannot hold, the right margin wins.
double keptInside(double value, double length, double low, double high) {
  return std::min(std::max(value, low + margin), high - length - margin);
}

enum class Edge { top, bottom, left, right };

// Which edge of its screen the bar lies along: a horizontal bar is at the top or the bottom,
// a vertical one at a side, whichever half of the screen it is in.
Edge barEdge(const std::optional<TrayBar>& bar, const std::optional<ScreenInfo>& screen) {
  if (!bar || !screen) return Edge::top;
  if (bar->orientation == TrayBar::Orientation::vertical) {
    return bar->frame.midX() < screen->frame.midX() ? Edge::left : Edge::right;
  }
  return bar->frame.midY() < screen->frame.midY() ? Edge::bottom : Edge::top;
}

ScreenPoint atPointer(ScreenSize panel, const Screens& screens) {
  const ScreenPoint pointer = screens.mouseLocation();
  ScreenPoint origin{pointer.x - panel.width / 2, pointer.y - panel.height};
  const auto screen = screens.screenContaining(ScreenRect{pointer, {1, 1}});
  if (!screen) return origin;
  const ScreenRect& visible = screen->visibleFrame;
  origin.x = keptInside(origin.x, panel.width, visible.minX(), visible.maxX());
  origin.y = keptInside(origin.y, panel.height, visible.minY(), visible.maxY());
  return origin;
}

}  // namespace

ScreenPoint origin(ScreenSize panel, const std::optional<ScreenRect>& button,
                   const std::optional<TrayBar>& bar, const Screens& screens) {
  if (!button || button->isEmpty()) return atPointer(panel, screens);
  const ScreenRect& b = *button;
  const auto screen = screens.screenContaining(b);
  const Edge edge = barEdge(bar, screen);
  ScreenPoint origin{b.midX() - panel.width / 2, b.minY() - panel.height - gap};
  switch (edge) {
    case Edge::top:
      break;
    case Edge::bottom:
      origin.y = b.maxY() + gap;
      break;
    case Edge::left:
      origin = {b.maxX() + gap, b.midY() - panel.height / 2};
      break;
    case Edge::right:
      origin = {b.minX() - panel.width - gap, b.midY() - panel.height / 2};
      break;
  }
  if (!screen) return origin;
  const ScreenRect& visible = screen->visibleFrame;
  origin.x = keptInside(origin.x, panel.width, visible.minX(), visible.maxX());
  if (edge == Edge::left || edge == Edge::right) {
    origin.y = keptInside(origin.y, panel.height, visible.minY(), visible.maxY());
  }
  return origin;
}

}  // namespace bramblet::PanelPlacement
