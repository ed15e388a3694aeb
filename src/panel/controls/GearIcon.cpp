/*
 * Draws a gear as two stroked outlines, a toothed rim and a round hub, on a shared design grid.
 */
#include "panel/controls/GearIcon.h"

#include <array>

#include "platform/ui/Path.h"

namespace bramblet {
namespace {

constexpr double kDesignSide = 20;
constexpr double kLineWidth = 1.3;
constexpr double kHubSide = 4.6;
constexpr QPointF kHubCentre{10.1, 9.7};

// Six teeth on the 20 x 20 grid, from the top tooth's left corner, clockwise.
constexpr std::array<QPointF, 24> kVertices{{
    {8.6, 3.0},   {11.4, 3.0},  {11.8, 5.0},  {13.2, 5.8},  {15.1, 5.1},  {16.5, 7.5},
    {15.0, 8.8},  {15.0, 10.4}, {16.5, 11.7}, {15.1, 14.1}, {13.2, 13.4}, {11.8, 14.2},
    {11.4, 16.2}, {8.6, 16.2},  {8.2, 14.2},  {6.8, 13.4},  {4.9, 14.1},  {3.5, 11.7},
    {5.0, 10.4},  {5.0, 8.8},   {3.5, 7.5},   {4.9, 5.1},   {6.8, 5.8},   {8.2, 5.0},
}};

}  // namespace

// Scales each vertex from the grid to `rect`, on each axis separately: in a 40 x 40 rectangle at
// the origin, (8.6, 3.0) lands on (17.2, 6.0). A rectangle that isn't square stretches the gear.
QPainterPath GearIcon::GearOutline::path(const QRectF& rect) {
  auto place = [&rect](QPointF v) {
    return QPointF(rect.left() + v.x() * rect.width() / kDesignSide,
                   rect.top() + v.y() * rect.height() / kDesignSide);
  };
  ui::Path path;
  path.move(place(kVertices.front()));
  for (std::size_t i = 1; i < kVertices.size(); ++i) path.line(place(kVertices[i]));
  // Draws the last edge, from the 24th vertex back to the first, and joins the corner there like
  // the others.
  path.close();
  return path;
}

ui::Shape GearIcon::GearOutline::shape() { return ui::Shape::custom(&GearOutline::path); }

ui::View GearIcon::body() {
  using namespace ui;
  View rim = GearOutline::shape().stroke(
      StrokeStyle{kLineWidth, LineCap::butt, LineJoin::round, 10, {}, 0});
  // The frame sets the circle's size and has to come before the position, which places its centre.
  // These are grid points used unscaled, which holds because the stack's frame is the grid's own
  // 20 x 20.
  View hub = Circle()
                 .stroke(StrokeStyle{kLineWidth, LineCap::butt, LineJoin::miter, 10, {}, 0})
                 .frame(kHubSide, kHubSide)
                 .position(kHubCentre.x(), kHubCentre.y());
  return ZStack({rim, hub}).frame(kDesignSide, kDesignSide);
}

}  // namespace bramblet
