#pragma once

#include <QColor>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/desktop/Appearance.h"
#include "shell/truck/TruckRunFrame.h"

class QPainter;

namespace bramblet {

class StatusItem;
namespace ui {
class AssetCatalog;
}

// Draws one frame of the truck run: every picture keeps only its shape and takes the bar's
// ink; behind the truck a slightly larger silhouette in the bar's own colour hides the tray's
// icons it passes.
namespace TruckRunRenderer {

struct Palette {
  QColor ink;                      // the bar's text colour
  std::optional<QColor> knockout;  // the bar's background colour
  friend bool operator==(const Palette&, const Palette&) = default;
};

// The bar's ink, and its background read from the bar or, where it cannot be read, the usual
// bar colour of that look.
Palette palette(const StatusItem& item);
QColor knockoutColor(Appearance appearance);

// In the painter's coordinates, which are the strip's (y down). A missing picture is left out.
void draw(const TruckRunFrame& frame, QPainter& painter, const Palette& palette,
          const ui::AssetCatalog& assets);

// Everything draw() may touch for this frame, with a margin for antialiasing: one rectangle
// for the can with its marks and flies, one for the truck with its puffs (they are far apart
// while the truck drives in).
std::vector<Rect> bounds(const TruckRunFrame& frame);

}  // namespace TruckRunRenderer
}  // namespace bramblet
