#pragma once

// Template part of Subject.h.

#include <algorithm>

namespace bramblet::detail {

template <class T>
Subscription Broadcast<T>::add(Receiver receive) {
  auto slot = std::make_shared<Slot>(Slot{std::move(receive), version_});
  slots_.push_back(slot);
  std::weak_ptr<Broadcast> weakSelf = this->shared_from_this();
  std::weak_ptr<Slot> weakSlot = slot;
  return Subscription([weakSelf, weakSlot] {
    auto slot = weakSlot.lock();
    if (!slot) return;
    slot->active = false;
    if (auto self = weakSelf.lock()) std::erase(self->slots_, slot);
  });
}

template <class T>
void Broadcast<T>::send(T value) {
  pending_.emplace_back(++version_, std::move(value));
  if (!delivering_) deliverPending();
}

template <class T>
void Broadcast<T>::deliverPending() {
  // A receiver may destroy the publisher that owns us; finish the delivery regardless.
  auto keepAlive = this->shared_from_this();
  delivering_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{delivering_};
  while (!pending_.empty()) {
    auto [version, value] = std::move(pending_.front());
    pending_.pop_front();
    const auto snapshot = slots_;
    for (const auto& slot : snapshot) {
      if (slot->active && slot->since < version) slot->receive(value);
    }
  }
}

}  // namespace bramblet::detail
