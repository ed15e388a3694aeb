#pragma once

#include <memory>
#include <optional>

#include "engine/TrashMonitor.h"
#include "panel/pile/PileHeapView.h"
#include "platform/observe/Subscription.h"

namespace bramblet {

// The heap's placement, made again only when the Trash's items or the composition change:
// the panel is rebuilt at every frame of the flies, and sorting a large Trash each time
// would cost more than the frame.
class PilePlacementCache {
 public:
  explicit PilePlacementCache(std::shared_ptr<TrashMonitor> monitor);

  std::shared_ptr<const PileHeapView::Placement> placement(PileLayout::Name name,
                                                           const PileLayout& layout);

 private:
  std::shared_ptr<TrashMonitor> monitor_;
  std::shared_ptr<bool> stale_ = std::make_shared<bool>(true);
  Subscription itemsChanged_;
  std::optional<PileLayout::Name> name_;
  std::shared_ptr<const PileHeapView::Placement> placement_;
};

}  // namespace bramblet
