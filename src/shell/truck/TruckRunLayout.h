#pragma once

#include "platform/core/Geometry.h"

namespace bramblet {

// Where the can stands in the menu-bar strip. Strip coordinates: origin at the strip's
// top-left corner, y grows downwards.
struct TruckRunLayout {
  Rect canRect;  // the can picture's rectangle (18 x 18 when the button has no image)
  Size size;     // the strip: the screen's width and the menu bar's thickness

  friend bool operator==(const TruckRunLayout&, const TruckRunLayout&) = default;
};

}  // namespace bramblet
