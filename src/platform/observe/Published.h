#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Publisher.h"
#include "platform/observe/Subject.h"

namespace bramblet {

// A stored value that tells its subscribers about every set(), also when the value did not
// change. set() first tells the owner's objectWillChange (if it has an owner), then stores
// the value, then delivers it: subscribers that read the field see the new value.
//
//   class TrashMonitor : public ObservableObject {
//    public:
//     Published<TrashSummary> summary{*this};
//   };
//   auto s = monitor->summary.subscribeWithCurrent([](const TrashSummary& v) { ... });
//
// Main thread only.
template <class T>
class Published {
 public:
  explicit Published(T initial = T{}) : core_(std::make_shared<Core>(std::move(initial))) {}
  explicit Published(ObservableObject& owner, T initial = T{})
      : owner_(&owner), core_(std::make_shared<Core>(std::move(initial))) {}
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;

  const T& get() const { return core_->value; }

  void set(T value) {
    if (owner_) owner_->sendWillChange();
    core_->value = value;
    core_->broadcast->send(std::move(value));
  }

  // The current value at once on subscribing, then every set (the usual way to observe).
  Publisher<T> publisher() const {
    auto core = core_;
    return Publisher<T>([core](typename Publisher<T>::Receiver receive) {
      auto subscription = core->broadcast->add(receive);
      receive(core->value);
      return subscription;
    });
  }
  // Every set from now on, without the current value.
  Publisher<T> changes() const {
    auto core = core_;
    return Publisher<T>([core](typename Publisher<T>::Receiver receive) {
      return core->broadcast->add(std::move(receive));
    });
  }

  Subscription subscribe(std::function<void(const T&)> receive) const {
    return changes().subscribe(std::move(receive));
  }
  Subscription subscribeWithCurrent(std::function<void(const T&)> receive) const {
    return publisher().subscribe(std::move(receive));
  }
  std::size_t subscriberCount() const { return core_->broadcast->subscriberCount(); }

 private:
  struct Core {
    explicit Core(T initial)
        : value(std::move(initial)), broadcast(std::make_shared<detail::Broadcast<T>>()) {}
    T value;
    std::shared_ptr<detail::Broadcast<T>> broadcast;
  };

  ObservableObject* owner_ = nullptr;
  std::shared_ptr<Core> core_;
};

}  // namespace bramblet
