#pragma once

#include "platform/core/Geometry.h"

namespace bramblet {

// One fly to draw, in the caller's coordinates (y grows downwards).
struct FlyPose {
  enum class Glyph { dot, wingsUp, wingsDown, shoo };

  int id = 0;
  Point center;
  Glyph glyph = Glyph::dot;
  double alpha = 1;
  double facing = 1;  // +1 heads right, -1 is mirrored
  bool front = true;  // the pile draws a fly behind the heap when false
  double scale = 1;
  bool barInk = false;  // the dark parts take the menu bar's dot colour

  friend bool operator==(const FlyPose&, const FlyPose&) = default;
};

}  // namespace bramblet
