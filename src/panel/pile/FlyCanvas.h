#pragma once

#include <vector>

#include "platform/core/Geometry.h"
#include "platform/ui/View.h"
#include "shell/flies/FlyPose.h"

namespace bramblet {

// Flies drawn in the pile's fixed ink over whatever lies beneath. It takes no clicks: the
// flies in front cover the whole panel.
struct FlyCanvas {
  std::vector<FlyPose> poses;
  Point origin;

  ui::View body() const;
};

}  // namespace bramblet
