#pragma once

#include <utility>
#include <vector>

#include "platform/ui/View.h"

namespace bramblet {

// One layer of an absolute layout: its top-left corner `x` and `y` points from the layout's.
struct AbsoluteLayer {
  ui::View view;
  double x = 0;
  double y = 0;
};

// Layers stacked back to front, each placed by its offset, in a width x height frame (the
// receipts and the settings page are drawn this way).
inline ui::View AbsoluteLayout(std::vector<AbsoluteLayer> layers, double width, double height) {
  std::vector<ui::View> placed;
  placed.reserve(layers.size());
  for (AbsoluteLayer& layer : layers) {
    placed.push_back(std::move(layer.view).padding(ui::EdgeInsets{layer.y, layer.x, 0, 0}));
  }
  return ui::ZStack(ui::Alignment::topLeading, std::move(placed))
      .frame(width, height, ui::Alignment::topLeading);
}

}  // namespace bramblet
