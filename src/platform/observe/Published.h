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

  // Valid until the next set().
  const T& get() const { return *core_->value; }
  // The current value itself, for a reader that keeps it past the next set() without a copy
  // (a large list read once and held by several views).
  std::shared_ptr<const T> shared() const { return core_->value; }

  void set(T value) {
    if (owner_) owner_->sendWillChange();
    core_->value = std::make_shared<const T>(std::move(value));
    core_->broadcast->send(core_->value);
  }

  // The current value at once on subscribing, then every set (the usual way to observe).
  Publisher<T> publisher() const {
    auto core = core_;
    return Publisher<T>([core](typename Publisher<T>::Receiver receive) {
      auto subscription = core->broadcast->add(unshared(receive));
      // Held here: the receiver may set a new value while it reads this one.
      const Shared current = core->value;
      receive(*current);
      return subscription;
    });
  }
  // Every set from now on, without the current value.
  Publisher<T> changes() const {
    auto core = core_;
    return Publisher<T>([core](typename Publisher<T>::Receiver receive) {
      return core->broadcast->add(unshared(std::move(receive)));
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
  // Values are stored and sent shared: a set() copies nothing, and a value sent while an
  // earlier delivery runs stays alive until its own delivery.
  using Shared = std::shared_ptr<const T>;
  struct Core {
    explicit Core(T initial)
        : value(std::make_shared<const T>(std::move(initial))),
          broadcast(std::make_shared<detail::Broadcast<Shared>>()) {}
    Shared value;
    std::shared_ptr<detail::Broadcast<Shared>> broadcast;
  };

  static typename detail::Broadcast<Shared>::Receiver unshared(
      typename Publisher<T>::Receiver receive) {
    return [receive = std::move(receive)](const Shared& value) { receive(*value); };
  }

  ObservableObject* owner_ = nullptr;
  std::shared_ptr<Core> core_;
};

}  // namespace bramblet
