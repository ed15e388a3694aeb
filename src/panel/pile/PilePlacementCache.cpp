#include "panel/pile/PilePlacementCache.h"

namespace bramblet {

PilePlacementCache::PilePlacementCache(std::shared_ptr<TrashMonitor> monitor)
    : monitor_(std::move(monitor)),
      itemsChanged_(monitor_->items.subscribe([stale = stale_](const auto&) { *stale = true; })) {}

std::shared_ptr<const PileHeapView::Placement> PilePlacementCache::placement(
    PileLayout::Name name, const PileLayout& layout) {
  if (*stale_ || name_ != name || !placement_) {
    placement_ = std::make_shared<const PileHeapView::Placement>(
        PileHeapView::placement(monitor_->items.get(), layout));
    name_ = name;
    *stale_ = false;
  }
  return placement_;
}

}  // namespace bramblet
