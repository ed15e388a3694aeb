#include "platform/desktop/OutsideClickMonitor.h"

namespace bramblet {

Subscription OutsideClickMonitor::Slot::set(std::function<void()> handler,
                                            std::function<void()> onRemove) {
  const unsigned generation = ++state_->generation;
  state_->handler = std::move(handler);
  return Subscription([weak = std::weak_ptr<State>(state_), generation, onRemove] {
    const auto state = weak.lock();
    if (!state || state->generation != generation) return;
    state->handler = nullptr;
    if (onRemove) onRemove();
  });
}

void OutsideClickMonitor::Slot::call() const {
  if (const auto handler = state_->handler) handler();  // a copy: it may remove itself
}

}  // namespace bramblet
