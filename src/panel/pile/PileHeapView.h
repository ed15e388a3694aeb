#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/TrashItem.h"
#include "panel/pile/PileLayout.h"
#include "platform/core/Geometry.h"
#include "platform/ui/View.h"
#include "shell/flies/FlyPose.h"

namespace bramblet {

// The Trash drawn as a heap of pictures on one composition: the largest items take the
// slots first (a slot prefers an item of its own kind), soft shadows lie under the occupied
// part, and a click on a picture reports the item and a point just above it.
class PileHeapView {
 public:
  // Slot index -> the item it holds.
  using Placement = std::map<std::size_t, TrashItem>;
  // An item and a point in the composition's coordinates.
  using OnSelect = std::function<void(const TrashItem&, Point)>;

  // The placement is made once per change of the items (`placement` below), not per frame:
  // the flies redraw the heap many times a second.
  PileHeapView(PileLayout layout, std::shared_ptr<const Placement> placement,
               std::vector<FlyPose> fliesBehind, OnSelect onSelect);

  // Items by size, largest first (no size counts as 0), onto the real slots in slot order.
  static Placement placement(const std::vector<TrashItem>& items, const PileLayout& layout);
  // Lowest first when the layout has a filler slot, else nearest `middleX` first.
  static bool slotComesFirst(std::size_t a, std::size_t b, const PileLayout& layout,
                             double middleX);

  ui::View body() const;

 private:
  ui::View heap() const;
  ui::View shadows() const;
  ui::View slotView(std::size_t index) const;
  // A filler's tap (no item) does nothing, but it still takes the click.
  static void select(const OnSelect& onSelect, const PileLayout::Slot& slot,
                     const std::optional<TrashItem>& item);

  PileLayout layout_;
  std::shared_ptr<const Placement> placement_;
  std::vector<FlyPose> fliesBehind_;
  OnSelect onSelect_;
};

}  // namespace bramblet
